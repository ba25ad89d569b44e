#include "platform/dialog/DialogControls.h"

#include <algorithm>

#include "platform/win/WinApi.h"

namespace platform {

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
    auto first = at;
    while (first != controls.begin() && (StyleOf(*first) & WS_GROUP) == 0) --first;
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
    return (CodeOf(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

}  // namespace platform
