#pragma once
// What is on the screen, read through the system's calls as any program
// could: the visible top-level windows, top first, and their controls.

#include <string>
#include <vector>

#include "platform/win/WinApi.h"

namespace reliability {

inline std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassName(window, name, sizeof name);
    return name;
}

inline std::string TextOf(HWND window)
{
    char text[512] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

inline std::vector<HWND> VisibleTopWindows()
{
    std::vector<HWND> windows;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        if (IsWindowVisible(window)) windows.push_back(window);
    return windows;
}

// The visible top-level windows with this title.
inline std::vector<HWND> WindowsTitled(const std::string& title)
{
    std::vector<HWND> found;
    for (HWND window : VisibleTopWindows())
        if (TextOf(window) == title) found.push_back(window);
    return found;
}

inline HWND WindowTitled(const std::string& title)
{
    std::vector<HWND> found = WindowsTitled(title);
    return found.empty() ? nullptr : found.front();
}

inline std::vector<HWND> ChildrenOf(HWND window)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

inline RECT RectOf(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

inline bool Inside(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace reliability
