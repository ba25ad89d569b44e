#include "platform/dialog/DialogKeyboard.h"

#include <cstdint>

#include "platform/dialog/DialogButtons.h"
#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogFocus.h"
#include "platform/dialog/Mnemonic.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

LRESULT CodeFor(const MSG& msg)
{
    return DialogControls::CodeOf(msg.hwnd, msg.wParam, const_cast<MSG*>(&msg));
}

bool IsUncheckedAutoRadio(HWND control)
{
    return DialogButtons::IsButton(control) && DialogButtons::TypeOf(control) == BS_AUTORADIOBUTTON &&
           SendMessage(control, BM_GETCHECK, 0, 0) != BST_CHECKED;
}

}  // namespace

bool DialogKeyboard::KeyDown(HWND dialog, const MSG& msg)
{
    const LRESULT code = CodeFor(msg);
    if ((code & DLGC_WANTALLKEYS) != 0) return false;
    switch (msg.wParam) {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) != 0) return false;
        MoveByTab(dialog, msg.hwnd, GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & DLGC_WANTARROWS) != 0) return false;
        MoveInGroup(dialog, msg.hwnd, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        return true;
    case VK_RETURN:
        PressDefault(dialog, msg.hwnd, code);
        return true;
    case VK_ESCAPE:
        PressCancel(dialog);
        return true;
    default:
        return false;
    }
}

bool DialogKeyboard::Char(HWND dialog, const MSG& msg)
{
    const LRESULT code = CodeFor(msg);
    if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0) return false;
    return ChooseMnemonic(dialog, msg.hwnd, static_cast<char>(msg.wParam));
}

bool DialogKeyboard::SysChar(HWND dialog, const MSG& msg)
{
    return ChooseMnemonic(dialog, msg.hwnd, static_cast<char>(msg.wParam));
}

bool DialogKeyboard::SysKeyDown(HWND dialog, const MSG& msg)
{
    const WPARAM key = msg.wParam;
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    return letterOrDigit && ChooseMnemonic(dialog, msg.hwnd, static_cast<char>(key));
}

void DialogKeyboard::MoveByTab(HWND dialog, HWND focus, bool backwards)
{
    HWND next = GetNextDlgTabItem(dialog, focus, backwards ? TRUE : FALSE);
    if (next != nullptr) DialogFocus::MoveTo(dialog, next);
}

// An auto radio button that the arrows reach is checked, as a click would.
void DialogKeyboard::MoveInGroup(HWND dialog, HWND focus, bool backwards)
{
    HWND next = GetNextDlgGroupItem(dialog, focus, backwards ? TRUE : FALSE);
    if (next == nullptr) return;
    DialogFocus::MoveTo(dialog, next);
    if (IsUncheckedAutoRadio(next)) DialogButtons::Click(dialog, next);
}

// Enter presses the focused push button, else the default one, else IDOK.
void DialogKeyboard::PressDefault(HWND dialog, HWND focus, LRESULT focusCode)
{
    if ((focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 &&
        DialogControls::ChildHolding(dialog, focus) != nullptr) {
        Press(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    LRESULT defaultId = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(static_cast<std::uintptr_t>(defaultId)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(defaultId))
                                                                           : IDOK;
    Press(dialog, id, GetDlgItem(dialog, id));
}

void DialogKeyboard::PressCancel(HWND dialog)
{
    Press(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
}

// A disabled button cannot be pressed, not even by its key.
void DialogKeyboard::Press(HWND dialog, int id, HWND button)
{
    if (button != nullptr && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A button is clicked; a static text (or a group box) passes the focus on
// to the next tab stop after it.
bool DialogKeyboard::ChooseMnemonic(HWND dialog, HWND focus, char key)
{
    HWND target = Mnemonic::FindControl(dialog, focus, key);
    if (target == nullptr) return false;
    if (!DialogButtons::IsButton(target) || DialogButtons::TypeOf(target) == BS_GROUPBOX) {
        HWND next = GetNextDlgTabItem(dialog, target, FALSE);
        if (next != nullptr && next != target) DialogFocus::MoveTo(dialog, next);
        return true;
    }
    DialogFocus::MoveTo(dialog, target);
    if (DialogButtons::TypeOf(target) != BS_AUTORADIOBUTTON || IsUncheckedAutoRadio(target)) {
        DialogButtons::Click(dialog, target);
    }
    return true;
}

}  // namespace platform
