#include "platform/dialog/DialogWindow.h"

#include <unordered_map>

#include "platform/base/AsciiText.h"
#include "platform/dialog/DialogFocus.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

LRESULT DialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefDlgProc(dialog, message, wParam, lParam);
}

std::unordered_map<HWND, std::unique_ptr<DialogState>>& States()
{
    static std::unordered_map<HWND, std::unique_ptr<DialogState>> states;
    return states;
}

// Close asks for Cancel, unless the dialog's Cancel button is disabled.
LRESULT CloseAsCancel(HWND dialog)
{
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel != nullptr && !IsWindowEnabled(cancel)) return 0;
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return 0;
}

LRESULT DefaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;  // the dialog manager focuses the first tab stop
    case WM_CLOSE: return CloseAsCancel(dialog);
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendMessage(dialog, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            DialogFocus::Save(dialog);
        else
            DialogFocus::Restore(dialog);
        return 0;
    case WM_SETFOCUS: DialogFocus::Restore(dialog); return 0;
    case WM_GETFONT: {
        DialogState* state = DialogStates::Find(dialog);
        return reinterpret_cast<LRESULT>(state != nullptr ? state->fontHandle : nullptr);
    }
    case DM_GETDEFID: {
        int id = DialogFocus::DefaultId(dialog);
        return id != 0 ? MAKELPARAM(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: DialogFocus::SetDefaultId(dialog, static_cast<int>(static_cast<WORD>(wParam))); return TRUE;
    default: break;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

}  // namespace

bool EnsureDialogClass()
{
    WNDCLASS existing {};
    if (GetClassInfo(nullptr, dialogClassName, &existing)) return true;
    WNDCLASS dialogClass {};
    dialogClass.style = CS_SAVEBITS;
    dialogClass.lpfnWndProc = &DialogWindowProcedure;
    dialogClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    dialogClass.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    dialogClass.lpszClassName = dialogClassName;
    return RegisterClass(&dialogClass) != FALSE;
}

bool IsDialogWindow(HWND window)
{
    if (window == nullptr || !IsWindow(window)) return false;
    char name[16] = {};
    GetClassName(window, name, sizeof name);
    return EqualsIgnoringAsciiCase(name, dialogClassName);
}

DialogState* DialogStates::Find(HWND dialog)
{
    auto it = States().find(dialog);
    return it == States().end() ? nullptr : it->second.get();
}

DialogState& DialogStates::Create(HWND dialog)
{
    // Windows that went without WM_NCDESTROY (the platform stopped) leave
    // their states behind; handles are never reused, so they are only dropped.
    std::erase_if(States(), [](const auto& entry) { return !IsWindow(entry.first); });
    auto& slot = States()[dialog];
    slot = std::make_unique<DialogState>();
    return *slot;
}

void DialogStates::Remove(HWND dialog)
{
    States().erase(dialog);
}

}  // namespace platform

// DefDlgProc: the window procedure of the dialog class. The dialog's own
// procedure sees each message first; what it leaves (returns FALSE for) gets
// the dialog manager's default handling.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The procedure may destroy the dialog, and its state with it.
    platform::DialogState* state = platform::DialogStates::Find(dialog);
    DLGPROC procedure = state != nullptr ? state->procedure : nullptr;
    INT_PTR answer = procedure != nullptr ? procedure(dialog, message, wParam, lParam) : FALSE;
    if (message == WM_NCDESTROY) {
        platform::DialogStates::Remove(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    if (answer != FALSE) return answer;
    if (message == WM_INITDIALOG && procedure != nullptr) return FALSE;  // it chose the focus itself
    return platform::DefaultHandling(dialog, message, wParam, lParam);
}
