/*
 * Keeps the window classes a program registers and finds them again by name. Register checks a
 * WNDCLASS and copies it, strings included, into a WindowClass; Find searches these records, and
 * Describe turns one back into a WNDCLASS. The system calls at the end reach the registry through
 * the current window manager and fail when there is none. A class has to be registered before a
 * window of it can be created, and window records then point at it.
 */
#include "platform/window/WindowClassRegistry.h"

#include <algorithm>
#include <cstring>

#include "platform/base/AsciiText.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowManager.h"

namespace platform {

WNDCLASS WindowClass::Describe() const
{
    WNDCLASS description {};
    description.style = style;
    description.lpfnWndProc = procedure;
    description.cbClsExtra = classExtra;
    description.cbWndExtra = windowExtra;
    description.hInstance = instance;
    description.hIcon = icon;
    description.hCursor = cursor;
    description.hbrBackground = background;
    // Register leaves the name empty for a null or integer menu name, so both come back as null.
    description.lpszMenuName = menuName.empty() ? nullptr : menuName.c_str();
    description.lpszClassName = name.c_str();
    return description;
}

bool WindowClassRegistry::Register(const WNDCLASS& description)
{
    // An integer name is refused before the string_view below would read it as an address.
    if (description.lpszClassName == nullptr || IS_INTRESOURCE(description.lpszClassName)) return false;
    if (description.lpfnWndProc == nullptr) return false;
    std::string_view name = description.lpszClassName;
    // Find ignores ASCII case, so "BUTTON" is refused once "Button" is registered.
    if (name.empty() || Find(name) != nullptr) return false;

    // Added only after all checks, so a refused class leaves no entry behind.
    WindowClass& added = classes_.emplace_back();
    added.name = name;
    added.style = description.style;
    added.procedure = description.lpfnWndProc;
    added.classExtra = description.cbClsExtra;
    added.windowExtra = description.cbWndExtra;
    added.instance = description.hInstance;
    added.icon = description.hIcon;
    added.cursor = description.hCursor;
    added.background = description.hbrBackground;
    if (description.lpszMenuName != nullptr && !IS_INTRESOURCE(description.lpszMenuName)) {
        added.menuName = description.lpszMenuName;
    }
    return true;
}

// The pointer stays good while further classes are added, until Clear.
const WindowClass* WindowClassRegistry::Find(std::string_view name) const
{
    for (const WindowClass& windowClass : classes_) {
        if (EqualsIgnoringAsciiCase(windowClass.name, name)) return &windowClass;
    }
    return nullptr;
}

}  // namespace platform

// The system calls on window classes.

using platform::CurrentWindowManager;
using platform::ProgramWindow;
using platform::WindowManager;
using platform::WindowRecord;

BOOL RegisterClass(const WNDCLASS* windowClass)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || windowClass == nullptr) return FALSE;
    return manager->classes.Register(*windowClass) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* windowClass)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || className == nullptr || IS_INTRESOURCE(className) || windowClass == nullptr) return FALSE;
    const platform::WindowClass* found = manager->classes.Find(className);
    if (found == nullptr) return FALSE;
    *windowClass = found->Describe();
    return TRUE;
}

int GetClassName(HWND window, char* buffer, int bufferSize)
{
    WindowRecord* record = ProgramWindow(window);
    if (record == nullptr || record->windowClass == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
    const std::string& name = record->windowClass->name;
    std::size_t count = std::min(name.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}
