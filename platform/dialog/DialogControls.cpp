/*
 * Walks a dialog's direct children through the window list and answers questions about them from
 * their styles and their WM_GETDLGCODE replies. The Tab and group searches take a snapshot of that
 * list, find the child holding the given window, and step round it until a control qualifies. The
 * item calls look controls up by id instead and then talk to them with messages. Child order is
 * therefore the Tab order, the group order and the order in which ids are matched.
 */
#include "platform/dialog/DialogControls.h"

#include <algorithm>
#include <cstddef>

#include "platform/win/WinApi.h"

namespace platform {
namespace {

// Index of the control in the list, or the list's size when it is not there.
std::size_t IndexOf(const std::vector<HWND>& controls, HWND control)
{
    return static_cast<std::size_t>(std::find(controls.begin(), controls.end(), control) - controls.begin());
}

// The index `step` places after (or before) `from`, wrapping round.
std::size_t Stepped(std::size_t from, std::size_t step, std::size_t count, bool previous)
{
    // The count is added before subtracting because the indexes are unsigned and must not drop
    // below zero. From 1 with step 3 of 4, backwards gives (1 + 4 - 3) % 4 = 2 and forwards 0. The
    // count must not be zero.
    return previous ? (from + count - step % count) % count : (from + step) % count;
}

}  // namespace

std::vector<HWND> DialogControls::Of(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    return controls;
}

HWND DialogControls::ChildHolding(HWND dialog, HWND window)
{
    // Climbs parent by parent, so a window nested inside a control yields that control. The climb
    // ends at a window without WS_CHILD, which keeps a popup owned by the dialog from counting as
    // one of its controls.
    while (window != nullptr && window != dialog && (StyleOf(window) & WS_CHILD) != 0) {
        HWND parent = GetParent(window);
        if (parent == dialog) return window;
        window = parent;
    }
    return nullptr;
}

bool DialogControls::Holds(HWND dialog, HWND window)
{
    return window != nullptr && (window == dialog || ChildHolding(dialog, window) != nullptr);
}

std::vector<HWND> DialogControls::GroupOf(HWND dialog, HWND control)
{
    std::vector<HWND> controls = Of(dialog);
    HWND child = ChildHolding(dialog, control);
    auto at = std::find(controls.begin(), controls.end(), child);
    if (at == controls.end()) return {};
    // With A and C carrying WS_GROUP in A, B, C, D, asking for B gives A and B, and asking for C
    // gives C and D. Controls before the first WS_GROUP form a group of their own.
    auto first = at;
    while (first != controls.begin() && (StyleOf(*first) & WS_GROUP) == 0) --first;
    // Starts one past the control, or its own WS_GROUP would end the group at once.
    auto last = at + 1;
    while (last != controls.end() && (StyleOf(*last) & WS_GROUP) == 0) ++last;
    return { first, last };
}

DWORD DialogControls::StyleOf(HWND control)
{
    return static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
}

bool DialogControls::IsUsable(HWND control)
{
    DWORD style = StyleOf(control);
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

LRESULT DialogControls::CodeOf(HWND control, WPARAM key, MSG* msg)
{
    if (control == nullptr) return 0;
    return SendMessage(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
}

bool DialogControls::IsPushButton(HWND control)
{
    // Goes by what the control answers rather than its class name, so another class that gives
    // either code counts too.
    return (CodeOf(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace platform

// The dialog item calls: controls found by their identifiers among the
// dialog's own children, their texts and their check states.

HWND GetDlgItem(HWND dialog, int id)
{
    if (dialog == nullptr || !IsWindow(dialog)) return nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // If several children share the id, the first in child order wins.
        if (GetDlgCtrlID(child) == id) return child;
    }
    return nullptr;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0) return 0;
    // Emptied before the lookup, so a missing control leaves an empty string rather than old
    // contents.
    buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return 0;
    int copied = GetWindowText(control, buffer, bufferSize);
    if (copied < 0) copied = 0;
    if (copied > bufferSize - 1) copied = bufferSize - 1;
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (dialog == nullptr || !IsWindow(dialog)) return FALSE;
    // Ids without a control are skipped. A checkId outside the range clears every button in it,
    // and a firstId above lastId changes nothing yet still returns TRUE.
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
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    return button != nullptr ? static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)) : 0;
}

// GetNextDlgTabItem and GetNextDlgGroupItem: the Tab order and the groups of
// a dialog, both in template order, wrapping round at the ends.

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls = platform::DialogControls::Of(dialog);
    const std::size_t count = controls.size();
    if (count == 0) return nullptr;
    HWND start = platform::DialogControls::ChildHolding(dialog, control);
    std::size_t from = platform::IndexOf(controls, start);
    // Going forwards among five controls, from becomes 4 and the first step lands on 0; going
    // backwards, 0 leads to 4.
    if (from == count) from = previous ? 0 : count - 1;  // none given: begin at either end
    // The last step comes back to the starting control, so a lone tab stop finds itself.
    for (std::size_t step = 1; step <= count; ++step) {
        HWND candidate = controls[platform::Stepped(from, step, count, previous != FALSE)];
        if (platform::DialogControls::IsTabStop(candidate)) return candidate;
    }
    return start;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    HWND start = platform::DialogControls::ChildHolding(dialog, control);
    if (start == nullptr) start = GetWindow(dialog, GW_CHILD);
    if (start == nullptr) return nullptr;
    std::vector<HWND> group = platform::DialogControls::GroupOf(dialog, start);
    const std::size_t count = group.size();
    const std::size_t from = platform::IndexOf(group, start);
    // Stops short of the start, which is returned below when no other control in the group is
    // usable.
    for (std::size_t step = 1; step < count; ++step) {
        HWND candidate = group[platform::Stepped(from, step, count, previous != FALSE)];
        if (platform::DialogControls::IsUsable(candidate)) return candidate;
    }
    return start;
}
