#pragma once
// Activation, keyboard focus and capture. One top-level window at a time is
// active; activating one raises it (with the windows it owns) and sends
// WM_ACTIVATE(WA_INACTIVE) to the old one, WM_ACTIVATEAPP when the program
// had no active window, and WM_ACTIVATE to the new one, whose default
// processing gives it the focus. Activation.cpp also holds the calls on
// activation, focus, capture and enabling.

#include "platform/window/WindowManager.h"

namespace platform {

// `how`: WA_ACTIVE or WA_CLICKACTIVE. A child stands for its top-level window.
void ActivateWindow(WindowManager& manager, HWND window, WORD how);

// The active window goes away (hidden, destroyed): its owner, else the top
// shown window that takes input, becomes active; else none is.
void ActivateNextAfter(WindowManager& manager, HWND leaving);

// Another program became active: the active window is deactivated and the
// focus leaves it, and no window is active.
void DeactivateProgram(WindowManager& manager);

// WM_KILLFOCUS to the old focus, WM_SETFOCUS to the new; returns the old focus.
// Focusing a window of an inactive top-level window activates that first.
HWND MoveFocus(WindowManager& manager, HWND window);

// Focus and capture leave a window and its descendants (hidden, destroyed).
void DropFocusWithin(WindowManager& manager, HWND window);

// A window is disabled: capture leaves it and its descendants, the focus
// leaves the window itself only. A control keeps the focus until the
// activation moves on, so that a dialog disabled behind a modal dialog
// remembers the control when it is deactivated.
void DropFocusOfDisabled(WindowManager& manager, HWND window);

}  // namespace platform
