#include "platform/controls/ControlWindow.h"

#include <vector>

#include "platform/controls/FontSelection.h"
#include "platform/win/WinApi.h"

namespace platform {

POINT PointOfMouseMessage(LPARAM lParam)
{
    return { static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
             static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))) };
}

LRESULT ControlWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnClassMessage(message, wParam, lParam, result)) return result;
    if (HandleInput(message, wParam, lParam)) return 0;
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        PaintNow();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // every control paints its whole look itself
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (lParam != 0) Repaint();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_ENABLE:
        Repaint();
        return 0;
    case WM_SETTEXT:
        result = DefWindowProc(window_, message, wParam, lParam);
        OnTextChanged();
        return result;
    case WM_GETDLGCODE:
        return DialogCode();
    case WM_NCHITTEST:
        if (std::optional<LRESULT> code = HitTest()) return *code;
        break;
    case WM_SETFOCUS:
        OnFocus(true);
        return 0;
    case WM_KILLFOCUS:
        OnFocus(false);
        return 0;
    default:
        break;
    }
    return DefWindowProc(window_, message, wParam, lParam);
}

// Mouse and key input; a disabled control takes none of it.
bool ControlWindow::HandleInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool enabled = Enabled();
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (enabled) OnMouseDown(PointOfMouseMessage(lParam));
        return true;
    case WM_MOUSEMOVE:
        if (enabled) OnMouseMove(PointOfMouseMessage(lParam));
        return true;
    case WM_LBUTTONUP:
        if (enabled) OnMouseUp(PointOfMouseMessage(lParam));
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return enabled && OnKeyDown(static_cast<UINT>(wParam), message == WM_SYSKEYDOWN);
    case WM_KEYUP:
        return enabled && OnKeyUp(static_cast<UINT>(wParam));
    case WM_CHAR:
        return enabled && OnChar(static_cast<char>(wParam));
    default:
        return false;
    }
}

void ControlWindow::PaintNow()
{
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(window_, &paint);
    if (dc != nullptr) {
        FontSelection selection(dc, font_);
        Paint(dc, ClientRect());
    }
    EndPaint(window_, &paint);
}

DWORD ControlWindow::Style() const { return static_cast<DWORD>(GetWindowLong(window_, GWL_STYLE)); }

bool ControlWindow::Enabled() const { return IsWindowEnabled(window_) != FALSE; }

bool ControlWindow::Focused() const { return GetFocus() == window_; }

RECT ControlWindow::ClientRect() const
{
    RECT client {};
    GetClientRect(window_, &client);
    return client;
}

std::string ControlWindow::Text() const
{
    int length = GetWindowTextLength(window_);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    int copied = GetWindowText(window_, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

void ControlWindow::Repaint() const { InvalidateRect(window_, nullptr, TRUE); }

void ControlWindow::NotifyParent(WORD code) const
{
    HWND parent = GetParent(window_);
    if (parent == nullptr) return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window_), code), reinterpret_cast<LPARAM>(window_));
}

}  // namespace platform
