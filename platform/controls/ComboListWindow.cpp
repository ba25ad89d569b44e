/*
 * Acts as a front for the attached source, which paints the list and names the combo box that gets
 * its mouse messages. With no source attached, nothing is painted and those messages are
 * swallowed.
 */
#include "platform/controls/ComboListWindow.h"

#include "platform/win/WinApi.h"

namespace platform {
namespace {

constexpr LRESULT kNoActivate = 3;  // MA_NOACTIVATE

}  // namespace

void ComboListWindow::Paint(HDC dc, const RECT& client)
{
    if (source_ != nullptr) source_->PaintList(dc, client);
}

bool ComboListWindow::OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click on the popup must not take the activation away from the window that has it.
        result = kNoActivate;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        PassOn(message, wParam, lParam);
        return true;
    default:
        return false;
    }
}

// To the combo box, in its client coordinates.
void ComboListWindow::PassOn(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (source_ == nullptr) return;
    HWND combo = source_->ComboWindow();
    POINT point = PointOfMouseMessage(lParam);
    // The way leads through screen coordinates because the client origins differ: with the list at
    // (100, 220) and the combo box at (100, 200), point (5, 3) becomes (5, 23).
    ClientToScreen(Handle(), &point);
    ScreenToClient(combo, &point);
    SendMessage(combo, message, wParam, MAKELPARAM(point.x, point.y));
}

}  // namespace platform
