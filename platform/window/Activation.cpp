/*
 * Moves activation, focus and capture by changing three handles in WindowManager and sending the
 * messages that go with each change. Activation and focus lead into each other: MoveFocus first
 * activates the top-level window it needs, and ActivateWindow clears a focus left outside the new
 * active window. Each SendMessage runs a window procedure that may destroy windows or move the
 * same state, so handles rather than records are carried across sends and looked up again. The
 * system calls at the end work on CurrentWindowManager() and report null or FALSE without one.
 */
#include "platform/window/Activation.h"

#include "platform/win/WinApi.h"
#include "platform/window/WindowUpdates.h"

namespace platform {
namespace {

void SendToAllTopLevels(WindowManager& manager, UINT message, WPARAM wParam)
{
    // Works on a copy, since a handler may create, destroy or restack windows during the loop;
    // Find() then skips those already gone.
    const std::vector<HWND> windows = manager.zOrder.Windows();
    for (HWND window : windows) {
        if (manager.Find(window) != nullptr) SendMessage(window, message, wParam, 0);
    }
}

void RaiseTopLevel(WindowManager& manager, HWND window)
{
    const std::vector<HWND> before = manager.zOrder.Windows();
    manager.zOrder.BringToTop(window);
    DamageRestacked(manager, before);
}

void Deactivate(WindowManager& manager)
{
    HWND old = manager.activeWindow;
    if (old == nullptr) return;
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    // The handler may have activated another window. That choice stands, and the rest of the
    // deactivation is dropped.
    if (manager.activeWindow != old) return;
    manager.activeWindow = nullptr;
    if (manager.focusWindow != nullptr) MoveFocus(manager, nullptr);
    SendToAllTopLevels(manager, WM_ACTIVATEAPP, FALSE);
}

}  // namespace

void ActivateWindow(WindowManager& manager, HWND window, WORD how)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr) return;
    WindowRecord& top = manager.TopLevelOf(*record);
    if (top.destroying) return;
    HWND target = top.handle;
    HWND old = manager.activeWindow;
    // An already active window is neither raised nor sent anything.
    if (old == target) return;

    RaiseTopLevel(manager, target);
    if (old != nullptr && manager.Find(old) != nullptr) {
        // activeWindow still names the old window here, so its handler sees itself as active in
        // GetActiveWindow().
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(target));
    }
    if (manager.Find(target) == nullptr) return;
    // Set before WM_ACTIVATE goes out: default processing answers that with SetFocus(), and
    // MoveFocus would activate the window again if it were not yet the active one.
    manager.activeWindow = target;
    if (old == nullptr) SendToAllTopLevels(manager, WM_ACTIVATEAPP, TRUE);
    // A WM_ACTIVATEAPP handler may have activated another window or destroyed this one.
    if (manager.activeWindow != target || manager.Find(target) == nullptr) return;
    SendMessage(target, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old));
    // Default processing has normally moved the focus into the target by now. A window procedure
    // that handles WM_ACTIVATE without doing so would leave the focus in the old window, so it is
    // cleared.
    if (manager.activeWindow == target && manager.focusWindow != nullptr &&
        !manager.IsWithin(manager.focusWindow, target)) {
        MoveFocus(manager, nullptr);
    }
}

void ActivateNextAfter(WindowManager& manager, HWND leaving)
{
    const WindowRecord* record = manager.Find(leaving);
    auto usable = [&](HWND window, bool needInput) {
        const WindowRecord* candidate = manager.Find(window);
        return candidate != nullptr && window != leaving && !candidate->destroying && !candidate->IsChild() &&
               candidate->HasVisibleStyle() && (!needInput || manager.TakesInput(*candidate));
    };
    HWND next = nullptr;
    // The owner is accepted without asking TakesInput(), unlike the windows in the loop below.
    if (record != nullptr && usable(record->owner, false)) next = record->owner;
    for (HWND window : manager.zOrder.Windows()) {
        if (next != nullptr) break;
        if (usable(window, true)) next = window;
    }
    if (next != nullptr) {
        ActivateWindow(manager, next, WA_ACTIVE);
    } else {
        Deactivate(manager);
    }
}

void DeactivateProgram(WindowManager& manager)
{
    Deactivate(manager);
}

// Returns the focus held on entry, or null when the window is unknown. When a handler destroys the
// window on the way, the move is abandoned and the old focus is still returned.
HWND MoveFocus(WindowManager& manager, HWND window)
{
    HWND old = manager.focusWindow;
    if (window != nullptr) {
        WindowRecord* record = manager.Find(window);
        if (record == nullptr) return nullptr;
        HWND top = manager.TopLevelOf(*record).handle;
        if (manager.activeWindow != top) ActivateWindow(manager, top, WA_ACTIVE);
        if (manager.Find(window) == nullptr) return old;
    }
    if (manager.focusWindow == window) return old;

    // Read again because activation may have moved the focus. With the focus on an edit in A,
    // focusing a button in B activates B, whose default processing takes the focus from the edit;
    // B itself then loses it to the button, yet the edit is returned.
    HWND losing = manager.focusWindow;
    if (losing != nullptr && manager.Find(losing) != nullptr) {
        SendMessage(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    if (window != nullptr && manager.Find(window) == nullptr) return old;
    // Changed between the two messages: GetFocus() gives the losing window during WM_KILLFOCUS and
    // the new one during WM_SETFOCUS.
    manager.focusWindow = window;
    if (window != nullptr) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    return old;
}

void DropFocusWithin(WindowManager& manager, HWND window)
{
    // Capture goes first, so that handlers run by MoveFocus no longer find it inside the window.
    if (manager.captureWindow != nullptr && manager.IsWithin(manager.captureWindow, window)) {
        manager.captureWindow = nullptr;
    }
    if (manager.focusWindow != nullptr && manager.IsWithin(manager.focusWindow, window)) MoveFocus(manager, nullptr);
}

void DropFocusOfDisabled(WindowManager& manager, HWND window)
{
    if (manager.captureWindow != nullptr && manager.IsWithin(manager.captureWindow, window)) {
        manager.captureWindow = nullptr;
    }
    if (manager.focusWindow == window) MoveFocus(manager, nullptr);
}

}  // namespace platform

// The system calls on activation, focus, capture and enabling.

using platform::CurrentWindowManager;
using platform::ProgramWindow;
using platform::WindowManager;
using platform::WindowRecord;

HWND SetActiveWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    // Read before the activation replaces it.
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

HWND SetFocus(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    // Null is a valid argument and takes the focus away from every window; an unknown handle
    // changes nothing.
    if (window != nullptr && manager->Find(window) == nullptr) return nullptr;
    return platform::MoveFocus(*manager, window);
}

HWND GetFocus()
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr ? manager->focusWindow : nullptr;
}

HWND SetCapture(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    HWND previous = manager->captureWindow;
    // A handle without a record leaves the capture where it is; the current holder is returned
    // either way.
    if (manager->Find(window) != nullptr) manager->captureWindow = window;
    return previous;
}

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

BOOL EnableWindow(HWND window, BOOL enable)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return FALSE;
    bool wasDisabled = record->HasDisabledStyle();
    // Nothing changes, so no WM_ENABLE is sent. Enabling an enabled window compares false with
    // false and returns FALSE; disabling a disabled one compares true with true and returns TRUE.
    // The result tells the state before the call, not success.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
        record->style &= ~WS_DISABLED;
    } else {
        // The style is set before the focus leaves, so a WM_KILLFOCUS handler already sees the
        // window as disabled.
        record->style |= WS_DISABLED;
        platform::DropFocusOfDisabled(*manager, window);
    }
    SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window)
{
    WindowRecord* record = ProgramWindow(window);
    return record != nullptr && !record->HasDisabledStyle() ? TRUE : FALSE;
}
