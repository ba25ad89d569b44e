#pragma once
// What the dialog manager does to a button that the keyboard chooses (its
// mnemonic, or an arrow key onto an auto radio button): the same as a click.
// Auto check boxes toggle, an auto radio button is checked and the other auto
// radio buttons of its group unchecked, and the dialog gets BN_CLICKED.

#include "platform/win/WinTypes.h"

namespace platform {

class DialogButtons {
public:
    static bool IsButton(HWND control);
    static DWORD TypeOf(HWND control);  // BS_PUSHBUTTON ... BS_AUTORADIOBUTTON
    static void Click(HWND dialog, HWND button);
    // Checks an auto radio button and unchecks the other ones of its group.
    static void CheckAutoRadio(HWND dialog, HWND button);
};

}  // namespace platform
