#pragma once
// The controls of a dialog as the dialog manager walks them: its child
// windows in template order, which controls can take the focus, and the
// groups that WS_GROUP starts. Beside them the dialog item calls
// (GetDlgItem, GetDlgItemText, CheckDlgButton, ...) and the Tab and group
// order (GetNextDlgTabItem, GetNextDlgGroupItem).

#include <vector>

#include "platform/win/WinTypes.h"

namespace platform {

class DialogControls {
public:
    // The dialog's child windows, first created first.
    static std::vector<HWND> Of(HWND dialog);

    // The dialog's own child that is or holds window; nullptr when window
    // lies outside the dialog (or is the dialog itself).
    static HWND ChildHolding(HWND dialog, HWND window);
    // window is the dialog or lies inside it.
    static bool Holds(HWND dialog, HWND window);

    // The controls of the group that holds control: from the WS_GROUP control
    // at or before it up to the next WS_GROUP control, in template order.
    static std::vector<HWND> GroupOf(HWND dialog, HWND control);

    static DWORD StyleOf(HWND control);
    // WS_VISIBLE and not WS_DISABLED in the control's own style, so that a
    // dialog that is not shown yet still has controls to focus.
    static bool IsUsable(HWND control);
    static bool IsTabStop(HWND control) { return IsUsable(control) && (StyleOf(control) & WS_TABSTOP) != 0; }

    // What the control answers to WM_GETDLGCODE (0 for no control).
    static LRESULT CodeOf(HWND control, WPARAM key = 0, MSG* msg = nullptr);
    static bool IsPushButton(HWND control);
};

}  // namespace platform
