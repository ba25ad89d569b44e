// IsDialogMessage: every message for the dialog or one of its controls is
// handled here, the dialog's keys by the dialog keyboard and everything else
// translated and dispatched as the message loop would.

#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogKeyboard.h"
#include "platform/win/WinApi.h"

using platform::DialogKeyboard;

namespace {

bool TakenByDialog(HWND dialog, const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
        return DialogKeyboard::KeyDown(dialog, msg);
    case WM_CHAR:
        return DialogKeyboard::Char(dialog, msg);
    case WM_SYSKEYDOWN:
        return DialogKeyboard::SysKeyDown(dialog, msg);
    case WM_SYSCHAR:
        return DialogKeyboard::SysChar(dialog, msg);
    default:
        return false;
    }
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (msg == nullptr || dialog == nullptr || !IsWindow(dialog)) return FALSE;
    if (!platform::DialogControls::Holds(dialog, msg->hwnd)) return FALSE;
    if (!TakenByDialog(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}
