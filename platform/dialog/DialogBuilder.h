#pragma once
// Makes a dialog window from a template: the frame, placed in dialog units
// relative to its owner's client area (the screen without owner) and kept on
// the screen, then the controls in template order with their ids, styles and
// texts and the dialog's font, then WM_INITDIALOG and the first focus.

#include "platform/resource/DialogTemplate.h"
#include "platform/win/WinTypes.h"

namespace platform {

class DialogBuilder {
public:
    // The dialog window, shown when the template has WS_VISIBLE; nullptr when
    // the window or one of its controls could not be made, or when the
    // dialog's procedure destroyed it while it initialised.
    static HWND Build(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam);

private:
    static HWND MakeFrame(const DialogTemplate& dialogTemplate, HWND owner);
    static bool MakeControls(HWND dialog, const DialogTemplate& dialogTemplate);
    static void Initialise(HWND dialog, LPARAM initParam);
};

}  // namespace platform
