/*
 * Recognises buttons by window class and style, and imitates a click purely with messages: Click
 * first updates the check state that the button's type calls for, then notifies the dialog.
 */
#include "platform/dialog/DialogButtons.h"

#include <strings.h>

#include "platform/dialog/DialogControls.h"
#include "platform/win/WinApi.h"

namespace platform {

bool DialogButtons::IsButton(HWND control)
{
    char name[16] = {};
    GetClassName(control, name, sizeof name);
    return strcasecmp(name, "BUTTON") == 0;
}

DWORD DialogButtons::TypeOf(HWND control)
{
    return DialogControls::StyleOf(control) & 0xF;
}

// The state changes before WM_COMMAND goes out, so a handler that asks for it sees the new one.
// Three-state boxes step 0, 1, 2 and back to 0; types outside the switch only notify.
void DialogButtons::Click(HWND dialog, HWND button)
{
    switch (TypeOf(button)) {
    case BS_AUTOCHECKBOX:
        SendMessage(button, BM_SETCHECK, SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        SendMessage(button, BM_SETCHECK, static_cast<WPARAM>((SendMessage(button, BM_GETCHECK, 0, 0) + 1) % 3), 0);
        break;
    case BS_AUTORADIOBUTTON:
        CheckAutoRadio(dialog, button);
        break;
    default:
        break;
    }
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void DialogButtons::CheckAutoRadio(HWND dialog, HWND button)
{
    // Plain radio buttons and other controls in the group are left alone.
    for (HWND member : DialogControls::GroupOf(dialog, button)) {
        if (member != button && IsButton(member) && TypeOf(member) == BS_AUTORADIOBUTTON) {
            SendMessage(member, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

}  // namespace platform
