/*
 * Window procedures for the BUTTON, EDIT and STATIC classes, with the code that registers them
 * where the platform has none. The button and edit procedures append each message to one shared
 * journal before they act on it; the static one leaves no trace there. Check states live in one
 * map keyed by window handle, which BM_SETCHECK and clicks write and WM_NCDESTROY erases from. A
 * click runs from WM_LBUTTONUP through ClickButton, which changes the state first and then tells
 * the parent.
 */
#include "tests/dialog/FakeControls.h"

#include <map>
#include <string>

#include "platform/win/WinApi.h"

namespace dialogtest {
namespace {

std::map<HWND, WPARAM>& CheckStates()
{
    // Readers index this map with [], so a button that was never checked gets an entry of 0, which
    // is BST_UNCHECKED.
    static std::map<HWND, WPARAM> states;
    return states;
}

DWORD ButtonType(HWND button)
{
    // The button type is a number in the low four bits of the style, not a set of flags, so it is
    // masked out and compared whole.
    return static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & 0xF;
}


LRESULT ButtonCode(HWND button)
{
    switch (ButtonType(button)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    // A group box is only a frame, so it reports itself as static text and not as something to
    // press.
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

// Unchecks the other auto radio buttons between the WS_GROUP marks around it.
void CheckOnlyThis(HWND button)
{
    // Walks back to the sibling that carries WS_GROUP, or to the first sibling if none does. With
    // A (WS_GROUP), B and C (WS_GROUP), a click on B goes back to A, unchecks A, checks B and
    // stops at C.
    HWND first = button;
    while ((StyleOf(first) & WS_GROUP) == 0 && GetWindow(first, GW_HWNDPREV) != nullptr) first = GetWindow(first, GW_HWNDPREV);
    for (HWND member = first; member != nullptr; member = GetWindow(member, GW_HWNDNEXT)) {
        // The starting window usually carries WS_GROUP itself, so it is exempt; otherwise the loop
        // would end before it changed anything.
        if (member != first && (StyleOf(member) & WS_GROUP) != 0) break;
        if ((StyleOf(member) & 0xF) == BS_AUTORADIOBUTTON) CheckStates()[member] = member == button ? BST_CHECKED : BST_UNCHECKED;
    }
}

void ClickButton(HWND button)
{
    switch (ButtonType(button)) {
    case BS_AUTOCHECKBOX:
        CheckStates()[button] = CheckStates()[button] == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTORADIOBUTTON:
        CheckOnlyThis(button);
        break;
    default:
        break;
    }
    // Sent after the state has changed, so a parent that asks BM_GETCHECK while handling
    // BN_CLICKED reads the new value.
    SendMessage(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                reinterpret_cast<LPARAM>(button));
}

LRESULT ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlJournal().push_back({ button, message, wParam });
    switch (message) {
    case WM_GETDLGCODE: return ButtonCode(button);
    case BM_GETCHECK: return static_cast<LRESULT>(CheckStates()[button]);
    case BM_SETCHECK: CheckStates()[button] = wParam; return 0;
    case BM_SETSTYLE:
        // Replaces only the type bits and keeps the rest of the style, such as WS_GROUP, which
        // CheckOnlyThis depends on.
        SetWindowLong(button, GWL_STYLE,
                      static_cast<LONG>((static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & ~0xFu) | (wParam & 0xF)));
        return 0;
    case WM_LBUTTONDOWN: SetFocus(button); return 0;
    case WM_LBUTTONUP: ClickButton(button); return 0;
    // Forgets the state so that a later window with the same handle value starts unchecked; the
    // message still goes on to DefWindowProc.
    case WM_NCDESTROY: CheckStates().erase(button); break;
    default: break;
    }
    return DefWindowProc(button, message, wParam, lParam);
}

LRESULT EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    ControlJournal().push_back({ edit, message, wParam });
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_CHAR: {
        char typed[2] = { static_cast<char>(wParam), '\0' };
        int length = GetWindowTextLength(edit);
        // One byte more than the text for the terminator GetWindowText writes; the resize below
        // drops it, or the typed character would land behind a null and be lost.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        GetWindowText(edit, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        SetWindowText(edit, (text + typed).c_str());
        return 0;
    }
    case WM_LBUTTONDOWN: SetFocus(edit); return 0;
    default: break;
    }
    return DefWindowProc(edit, message, wParam, lParam);
}

LRESULT StaticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE) return DLGC_STATIC;
    return DefWindowProc(control, message, wParam, lParam);
}

bool RegisterIfMissing(const char* name, WNDPROC procedure)
{
    WNDCLASS existing {};
    // False covers both a class that already exists and a failed registration, so the caller
    // counts only classes really added here.
    if (GetClassInfo(nullptr, name, &existing)) return false;
    WNDCLASS fake {};
    fake.lpfnWndProc = procedure;
    fake.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    fake.lpszClassName = name;
    return RegisterClass(&fake) != FALSE;
}

}  // namespace

std::vector<ControlMessage>& ControlJournal()
{
    static std::vector<ControlMessage> journal;
    return journal;
}

int RegisterMissingControls()
{
    int registered = 0;
    registered += RegisterIfMissing("BUTTON", &ButtonProcedure) ? 1 : 0;
    registered += RegisterIfMissing("EDIT", &EditProcedure) ? 1 : 0;
    registered += RegisterIfMissing("STATIC", &StaticProcedure) ? 1 : 0;
    return registered;
}

}  // namespace dialogtest
