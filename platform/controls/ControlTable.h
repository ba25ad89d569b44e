#pragma once
// The objects of the live control windows, one per window. A window's object
// is made on its WM_CREATE (or on its first message, should one come before)
// and released after WM_NCDESTROY, once no control's handler is running any
// more: a control that notifies its parent may find its window destroyed by
// the parent's answer, and its object must outlive that.

#include <memory>

#include "platform/controls/ControlWindow.h"
#include "platform/win/WinTypes.h"

namespace platform {

class ControlTable {
public:
    using Factory = std::unique_ptr<ControlWindow> (*)(HWND window);

    static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Factory factory);
    // The object of a live control window, or nullptr.
    static ControlWindow* Find(HWND window);
};

// The window procedure of a control class.
template <class Control>
LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlTable::Dispatch(window, message, wParam, lParam, [](HWND handle) -> std::unique_ptr<ControlWindow> {
        return std::make_unique<Control>(handle);
    });
}

}  // namespace platform
