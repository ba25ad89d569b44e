// Window placement and coordinates: MoveWindow, SetWindowPos, the window and
// client rectangles, coordinate conversion, the desktop and the screen size.

#include "platform/win/WinApi.h"
#include "platform/window/Activation.h"
#include "platform/window/WindowPlacement.h"

using platform::CurrentWindowManager;
using platform::Point;
using platform::Rect;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

RECT ToRECT(const Rect& r) { return { r.left, r.top, r.right, r.bottom }; }

// The client area's origin in screen coordinates, also for the desktop.
bool ClientOrigin(HWND window, Point& origin)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return false;
    // Without the null test, a null window would count as the desktop whenever Desktop() is null
    // as well.
    if (window != nullptr && window == manager->Desktop()) {
        Rect desktop = manager->DesktopRect();
        origin = { desktop.left, desktop.top };
        return true;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return false;
    origin = manager->ClientScreenOrigin(*record);
    return true;
}

}  // namespace

// The repaint argument is ignored. The rectangle is built from a corner and a size, not from two
// corners.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || manager->Find(window) == nullptr) return FALSE;
    platform::PlaceWindow(*manager, window, Rect::FromSize(x, y, width, height));
    return TRUE;
}

// Applies the flags in a fixed order: place, restack, show or hide, then activate. Activation
// comes last because it depends on whether the window is shown by then.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return FALSE;
    // Starts from the present rectangle and replaces only what the flags allow. A window at 10, 20
    // of size 300 by 200, moved to 50, 60 with SWP_NOSIZE, ends at 350, 260. With SWP_NOMOVE and a
    // size of 400 by 100 it ends at 410, 120.
    Rect wanted = record->rect;
    if ((flags & SWP_NOMOVE) == 0) wanted = Rect::FromSize(x, y, wanted.Width(), wanted.Height());
    if ((flags & SWP_NOSIZE) == 0) wanted = Rect::FromSize(wanted.left, wanted.top, width, height);
    bool activate = (flags & SWP_NOACTIVATE) == 0;

    platform::PlaceWindow(*manager, window, wanted);
    if ((flags & SWP_NOZORDER) == 0) platform::Restack(*manager, window, insertAfter);
    // Showing wins if both flags are given.
    if ((flags & SWP_SHOWWINDOW) != 0) {
        platform::ShowOrHide(*manager, window, true, activate);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        platform::ShowOrHide(*manager, window, false, false);
    }
    // Looked up again, since the steps above may have led to the window being destroyed and the
    // old pointer would dangle.
    record = manager->Find(window);
    // Child windows, hidden windows and the window already active are left alone.
    if (activate && record != nullptr && !record->IsChild() && manager->IsShown(*record) &&
        manager->activeWindow != window) {
        platform::ActivateWindow(*manager, window, WA_ACTIVE);
    }
    return TRUE;
}

// Gives screen coordinates, also for a child window. On failure rect is left unchanged.
BOOL GetWindowRect(HWND window, RECT* rect)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || rect == nullptr) return FALSE;
    if (window != nullptr && window == manager->Desktop()) {
        *rect = ToRECT(manager->DesktopRect());
        return TRUE;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return FALSE;
    *rect = ToRECT(manager->ScreenRect(*record));
    return TRUE;
}

// The top-left corner is always 0, 0, so right and bottom are the width and height. ClientToScreen
// gives the position.
BOOL GetClientRect(HWND window, RECT* rect)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || rect == nullptr) return FALSE;
    if (window != nullptr && window == manager->Desktop()) {
        Rect desktop = manager->DesktopRect();
        *rect = { 0, 0, desktop.Width(), desktop.Height() };
        return TRUE;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return FALSE;
    Rect client = record->ClientArea();
    *rect = { 0, 0, client.Width(), client.Height() };
    return TRUE;
}

// Adds the client origin: with an origin of 104, 223 the point 10, 5 becomes 114, 228. On failure
// the point is unchanged.
BOOL ClientToScreen(HWND window, POINT* point)
{
    Point origin;
    if (point == nullptr || !ClientOrigin(window, origin)) return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

// The reverse of ClientToScreen, using the same origin: 114, 228 goes back to 10, 5.
BOOL ScreenToClient(HWND window, POINT* point)
{
    Point origin;
    if (point == nullptr || !ClientOrigin(window, origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND GetDesktopWindow()
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr ? manager->Desktop() : nullptr;
}

// Answers for the screen width and height only. Other indexes give 0, the same result as having no
// manager.
int GetSystemMetrics(int index)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return 0;
    platform::DisplayInfo display = manager->backend.Display();
    switch (index) {
    case SM_CXSCREEN:
        return display.width;
    case SM_CYSCREEN:
        return display.height;
    default:
        return 0;
    }
}
