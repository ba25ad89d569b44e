#pragma once
// What the window manager keeps of each window, and the table of handles.
//   WindowRecord  one window. Child windows lie in their parent's client
//                 coordinates and draw into their top-level window's surface;
//                 top-level windows lie in screen coordinates and own a
//                 surface of their size.
//   WindowTable   handles and the records they name. A handle is a serial
//                 number that is never given out twice, so a handle kept
//                 after its window went stays invalid for good.
// The calls on a window's record (its longs, user data and text) are in
// WindowTable.cpp.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/win/WinTypes.h"
#include "platform/window/WindowClassRegistry.h"
#include "platform/window/WindowMetrics.h"

namespace platform {

struct WindowRecord {
    HWND handle = nullptr;
    std::uint32_t serial = 0;  // never reused; the id of its TopLevelView
    const WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;  // WS_VISIBLE and WS_DISABLED included
    DWORD exStyle = 0;
    LONG id = 0;  // GWL_ID
    std::string text;
    HWND parent = nullptr;       // set for child windows only
    HWND owner = nullptr;        // set for owned top-level windows only
    std::vector<HWND> children;  // top of the z-order first
    Rect rect;                   // in the parent's client or in screen coordinates
    void* userData = nullptr;
    std::unique_ptr<Surface> surface;  // top-level windows only
    Rect invalid;                      // the update area, client coordinates
    bool erasePending = false;         // the update area still needs WM_ERASEBKGND
    bool destroying = false;           // DestroyWindow has begun on it

    bool IsChild() const { return parent != nullptr; }
    bool HasVisibleStyle() const { return (style & WS_VISIBLE) != 0; }
    bool HasDisabledStyle() const { return (style & WS_DISABLED) != 0; }
    FrameMetrics Frame() const { return FrameMetrics::For(style, exStyle, IsChild()); }
    // The client area in window coordinates.
    Rect ClientArea() const { return Frame().Client(rect.Width(), rect.Height()); }
};

class WindowTable {
public:
    // A new record with a fresh handle and serial.
    WindowRecord& Add();
    // nullptr for a handle that names no live window.
    WindowRecord* Find(HWND handle) const;
    WindowRecord* FindBySerial(std::uint32_t serial) const;
    void Remove(HWND handle);
    void Clear() { records_.clear(); }
    // Whether any record satisfies `test` (records must not come or go meanwhile).
    template <typename Test>
    bool Any(Test test) const
    {
        for (const auto& entry : records_) {
            if (test(*entry.second)) return true;
        }
        return false;
    }

private:
    std::map<std::uintptr_t, std::unique_ptr<WindowRecord>> records_;
};

}  // namespace platform
