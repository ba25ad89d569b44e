#include "platform/dialog/DialogKeyboard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/AsciiText.h"
#include "platform/controls/ButtonControl.h"
#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogFocus.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

// What the dialog manager does to a button that the keyboard chooses (its
// mnemonic, or an arrow key onto an auto radio button): the same as a click.
// Auto check boxes toggle, an auto radio button is checked and the other auto
// radio buttons of its group unchecked, and the dialog gets BN_CLICKED.
DWORD ButtonType(HWND button)  // BS_PUSHBUTTON ... BS_AUTORADIOBUTTON
{
    return DialogControls::StyleOf(button) & 0xF;
}

void ClickButton(HWND dialog, HWND button)
{
    switch (ButtonType(button)) {
    case BS_AUTOCHECKBOX:
        SendMessage(button, BM_SETCHECK,
                    SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        SendMessage(button, BM_SETCHECK, static_cast<WPARAM>((SendMessage(button, BM_GETCHECK, 0, 0) + 1) % 3), 0);
        break;
    case BS_AUTORADIOBUTTON: CheckAutoRadioButton(button); break;
    default: break;
    }
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// "&" mnemonics of control texts: "&Fixed:" is chosen with F; "&&" stands for
// a plain '&'.
class Mnemonic {
public:
    // The upper-case letter after the first single '&', or 0 when there is none.
    static char Of(std::string_view text);
    // The dialog's first usable control after the focus (wrapping round) whose
    // text has the mnemonic key; nullptr when none has.
    static HWND FindControl(HWND dialog, HWND focus, char key);

private:
    static bool HasPrefixes(HWND control);
};

std::string TextOf(HWND control)
{
    int length = GetWindowTextLength(control);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

std::string ClassOf(HWND control)
{
    char name[32] = {};
    GetClassName(control, name, sizeof name);
    return name;
}

char Mnemonic::Of(std::string_view text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return AsciiUpper(text[i + 1]);
    }
    return 0;
}

HWND Mnemonic::FindControl(HWND dialog, HWND focus, char key)
{
    const char wanted = AsciiUpper(key);
    if (wanted == 0) return nullptr;
    std::vector<HWND> controls = DialogControls::Of(dialog);
    const std::size_t count = controls.size();
    HWND start = DialogControls::ChildHolding(dialog, focus);
    std::size_t from = static_cast<std::size_t>(std::find(controls.begin(), controls.end(), start) - controls.begin());
    if (from == count) from = count - 1;  // no focus inside: begin with the first control
    for (std::size_t step = 1; step <= count; ++step) {
        HWND control = controls[(from + step) % count];
        if (!DialogControls::IsUsable(control) || !HasPrefixes(control)) continue;
        if (Of(TextOf(control)) == wanted) return control;
    }
    return nullptr;
}

// Edit fields and combo boxes show their text as typed; SS_NOPREFIX statics
// show '&' as it is.
bool Mnemonic::HasPrefixes(HWND control)
{
    std::string className = ClassOf(control);
    if (EqualsIgnoringAsciiCase(className, "EDIT") || EqualsIgnoringAsciiCase(className, "COMBOBOX")) return false;
    if (EqualsIgnoringAsciiCase(className, "STATIC")) {
        DWORD style = DialogControls::StyleOf(control);
        return (style & SS_NOPREFIX) == 0 && (style & 0x1F) <= SS_RIGHT;
    }
    return true;
}

LRESULT CodeFor(const MSG& msg)
{
    return DialogControls::CodeOf(msg.hwnd, msg.wParam, const_cast<MSG*>(&msg));
}

bool IsUncheckedAutoRadio(HWND control)
{
    return IsButtonWindow(control) && ButtonType(control) == BS_AUTORADIOBUTTON &&
           SendMessage(control, BM_GETCHECK, 0, 0) != BST_CHECKED;
}

bool TakenByDialog(HWND dialog, const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN: return DialogKeyboard::KeyDown(dialog, msg);
    case WM_CHAR: return DialogKeyboard::Char(dialog, msg);
    case WM_SYSKEYDOWN: return DialogKeyboard::SysKeyDown(dialog, msg);
    case WM_SYSCHAR: return DialogKeyboard::SysChar(dialog, msg);
    default: return false;
    }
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
    case VK_RETURN: PressDefault(dialog, msg.hwnd, code); return true;
    case VK_ESCAPE: PressCancel(dialog); return true;
    default: return false;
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
    if (IsUncheckedAutoRadio(next)) ClickButton(dialog, next);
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
    int id = HIWORD(static_cast<std::uintptr_t>(defaultId)) == DC_HASDEFID
                 ? LOWORD(static_cast<std::uintptr_t>(defaultId))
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
    if (!IsButtonWindow(target) || ButtonType(target) == BS_GROUPBOX) {
        HWND next = GetNextDlgTabItem(dialog, target, FALSE);
        if (next != nullptr && next != target) DialogFocus::MoveTo(dialog, next);
        return true;
    }
    DialogFocus::MoveTo(dialog, target);
    if (ButtonType(target) != BS_AUTORADIOBUTTON || IsUncheckedAutoRadio(target)) {
        ClickButton(dialog, target);
    }
    return true;
}

}  // namespace platform

// IsDialogMessage: every message for the dialog or one of its controls is
// handled here, the dialog's keys by the dialog keyboard and everything else
// translated and dispatched as the message loop would.
BOOL IsDialogMessage(HWND dialog, MSG* msg)
{
    if (msg == nullptr || dialog == nullptr || !IsWindow(dialog)) return FALSE;
    if (!platform::DialogControls::Holds(dialog, msg->hwnd)) return FALSE;
    if (!platform::TakenByDialog(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}
