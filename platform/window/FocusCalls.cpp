// Activation, keyboard focus and mouse capture.

#include "platform/win/WinApi.h"
#include "platform/window/Activation.h"

using platform::CurrentWindowManager;
using platform::WindowManager;
using platform::WindowRecord;

// Returns the window that was active before the call, so it is read ahead of the activation. An
// unknown window gives null and changes nothing.
HWND SetActiveWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    HWND previous = manager->activeWindow;
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return nullptr;
    platform::ActivateWindow(*manager, window, WA_ACTIVE);
    return previous;
}

HWND GetActiveWindow()
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr ? manager->activeWindow : nullptr;
}

// Null is a valid request and goes on to MoveFocus; a handle that is not null must name a known
// window.
HWND SetFocus(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    if (window != nullptr && manager->Find(window) == nullptr) return nullptr;
    return platform::MoveFocus(*manager, window);
}

HWND GetFocus()
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr ? manager->focusWindow : nullptr;
}

// The previous capture window is returned even when the new one is unknown; the capture then stays
// as it was.
HWND SetCapture(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    HWND previous = manager->captureWindow;
    if (manager->Find(window) != nullptr) manager->captureWindow = window;
    return previous;
}

// Succeeds also when no window holds the capture; only a missing window manager gives FALSE.
BOOL ReleaseCapture()
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    manager->captureWindow = nullptr;
    return TRUE;
}

HWND GetCapture()
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr ? manager->captureWindow : nullptr;
}
