#pragma once
// The keyboard focus inside a dialog: moving it to a control (an edit field
// then selects its text, and a push button with the focus is the one Enter
// presses), and keeping it while the dialog is not active.

#include "platform/win/WinTypes.h"

namespace platform {

class DialogFocus {
public:
    // Focuses the control as the keyboard does: with selectText an edit
    // field's whole text is selected.
    static void MoveTo(HWND dialog, HWND control, bool selectText = true);
    // Notes where the focus is, when it is inside the dialog.
    static void Save(HWND dialog);
    // Gives the focus back to the control that had it last, else to the first
    // tab stop; the dialog itself keeps it when it has no control to give it to.
    static void Restore(HWND dialog);

    // The default push button's id (DM_GETDEFID), 0 when there is none.
    static int DefaultId(HWND dialog);
    // DM_SETDEFID: id becomes the default push button.
    static void SetDefaultId(HWND dialog, int id);

private:
    static void ShowDefault(HWND dialog, HWND oldFocus, HWND newFocus);
    static void SetButtonStyle(HWND button, DWORD buttonStyle);
};

}  // namespace platform
