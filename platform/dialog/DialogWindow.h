#pragma once
// The system's standard dialog class, whose window procedure is DefDlgProc.
// It is registered on first use, since the platform forgets its classes
// whenever it stops. Beside it, what the dialog manager keeps for each of
// its windows.

#include <memory>

#include "platform/win/WinTypes.h"

namespace platform {

class Font;

inline constexpr const char* dialogClassName = "#32770";

// Registers the class if the running platform does not have it yet. False
// when the registration was refused.
bool EnsureDialogClass();

// Whether the window belongs to the dialog class.
bool IsDialogWindow(HWND window);

// A modal run in progress, kept by the modal loop so that the result
// survives the dialog window.
struct ModalRun {
    bool ended = false;
    int result = 0;
};

// What the dialog manager keeps for each dialog window: its procedure, its
// font, the default push button, where the focus was when it was last
// deactivated, and how a modal run ended. Kept apart from the window's user
// data, which belongs to the framework's objects.
struct DialogState {
    DLGPROC procedure = nullptr;
    const Font* font = nullptr;    // the font the dialog's units and controls use
    HFONT fontHandle = nullptr;    // the same font as a GDI object, for WM_SETFONT
    int defaultId = 0;             // DM_SETDEFID's id; 0: none set
    HWND savedFocus = nullptr;     // the control to give the focus back to
    ModalRun* modalRun = nullptr;  // set while a modal loop runs this dialog
    bool ended = false;            // EndDialog was called (a modeless dialog keeps only this)
    int result = 0;
};

class DialogStates {
public:
    // The state of a dialog window; nullptr for any other window.
    static DialogState* Find(HWND dialog);
    // A fresh state for a new dialog window (replacing a stale one).
    static DialogState& Create(HWND dialog);
    static void Remove(HWND dialog);
};

}  // namespace platform
