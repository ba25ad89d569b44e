#pragma once
// The dialog keyboard (IsDialogMessage): Tab and Shift+Tab over the tab
// stops, the arrow keys within a group, Enter for the default push button,
// Esc for Cancel and "&" mnemonics. A control keeps the keys it asks for
// with WM_GETDLGCODE.

#include "platform/win/WinTypes.h"

namespace platform {

class DialogKeyboard {
public:
    // True when the key was the dialog's; false leaves it to the control.
    static bool KeyDown(HWND dialog, const MSG& msg);
    static bool Char(HWND dialog, const MSG& msg);
    static bool SysChar(HWND dialog, const MSG& msg);
    // Alt with a letter or a digit: its mnemonic, whether or not the key
    // types a character.
    static bool SysKeyDown(HWND dialog, const MSG& msg);

private:
    static void MoveByTab(HWND dialog, HWND focus, bool backwards);
    static void MoveInGroup(HWND dialog, HWND focus, bool backwards);
    static void PressDefault(HWND dialog, HWND focus, LRESULT focusCode);
    static void PressCancel(HWND dialog);
    static void Press(HWND dialog, int id, HWND button);
    static bool ChooseMnemonic(HWND dialog, HWND focus, char key);
};

}  // namespace platform
