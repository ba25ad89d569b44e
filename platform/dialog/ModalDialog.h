#pragma once
// Running a dialog modally: the owner's top-level window is disabled, the
// dialog shown, and a message loop of its own takes and dispatches every
// window's messages (timers included) until EndDialog. When WM_QUIT arrives
// the loop ends too and posts it again, so that the loop outside ends as well.

#include "platform/resource/DialogTemplate.h"
#include "platform/win/WinTypes.h"

namespace platform {

class ModalDialog {
public:
    // EndDialog's result; 0 when WM_QUIT or the window's destruction ended it;
    // -1 when the dialog could not be made.
    static int Run(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure, LPARAM initParam);

private:
    static HWND TopLevelOf(HWND window);
    static void Loop(HWND dialog);
};

}  // namespace platform
