// The dialog item calls: controls found by their identifiers among the
// dialog's own children, their texts and their check states.

#include "platform/win/WinApi.h"

// Searches direct children only, so a window nested inside a control is not found by its id. The
// first match wins, and a null or destroyed dialog gives nullptr.
HWND GetDlgItem(HWND dialog, int id)
{
    if (dialog == nullptr || !IsWindow(dialog)) return nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id) return child;
    }
    return nullptr;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0) return 0;
    buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return 0;
    // The count is held between 0 and bufferSize - 1, so the terminator below stays inside the
    // buffer: with a size of 8 it goes to index 7 at most.
    int copied = GetWindowText(control, buffer, bufferSize);
    if (copied < 0) copied = 0;
    if (copied > bufferSize - 1) copied = bufferSize - 1;
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return FALSE;
    // A null text is sent as an empty string and so clears the control.
    return SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : "")) != 0 ? TRUE
                                                                                                           : FALSE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    // 0 can be the control's own answer or mean that no control has the id.
    return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (dialog == nullptr || !IsWindow(dialog)) return FALSE;
    // Each id is looked up separately, so the buttons need not be neighbours; gaps in the range
    // are passed over.
    for (int id = firstId; id <= lastId; ++id) {
        HWND button = GetDlgItem(dialog, id);
        if (button != nullptr) SendMessage(button, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr) return FALSE;
    // The value goes to the button as it is, and TRUE says only that the button was found.
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    // A missing button reads the same as an unchecked one, since BST_UNCHECKED is 0.
    return button != nullptr ? static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)) : 0;
}
