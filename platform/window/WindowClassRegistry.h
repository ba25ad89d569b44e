#pragma once
// The registered window classes. Names match without regard to case; a class
// stays registered until the platform stops, so records may keep pointers to it.
// RegisterClass, GetClassInfo and GetClassName are in WindowClassRegistry.cpp.

#include <deque>
#include <string>
#include <string_view>

#include "platform/win/WinTypes.h"

namespace platform {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;

    // The class as WNDCLASS; its strings point into this record.
    WNDCLASS Describe() const;
};

class WindowClassRegistry {
public:
    // False for a nameless class, a class without procedure, or a name taken.
    bool Register(const WNDCLASS& description);
    const WindowClass* Find(std::string_view name) const;
    void Clear() { classes_.clear(); }

private:
    std::deque<WindowClass> classes_;  // a deque keeps addresses stable
};

}  // namespace platform
