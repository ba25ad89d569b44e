#pragma once
// The base of the standard controls. Each control window has one object of
// its class; the object turns the system's messages into named handlers
// whose defaults do what every control does: keep the font of WM_SETFONT,
// repaint on WM_ENABLE and on focus changes, store WM_SETTEXT and drop mouse
// and key input while the control is disabled.
//
// The objects of the live control windows are kept by window, one each. A
// window's object is made on its WM_CREATE (or on its first message, should
// one come before) and released after WM_NCDESTROY, once no control's handler
// is running any more: a control that notifies its parent may find its window
// destroyed by the parent's answer, and its object must outlive that.

#include <memory>
#include <optional>
#include <string>

#include "platform/win/WinTypes.h"

namespace platform {

class ControlWindow {
public:
    explicit ControlWindow(HWND window) : window_(window) {}
    virtual ~ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    using Factory = std::unique_ptr<ControlWindow> (*)(HWND window);

    // A message for a control window, to its object (made by factory).
    static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Factory factory);
    // The object of a live control window, or nullptr.
    static ControlWindow* Find(HWND window);

    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    HWND Handle() const { return window_; }

protected:
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    // With the control's font selected into dc.
    virtual void Paint(HDC dc, const RECT& client) = 0;
    virtual LRESULT DialogCode() const { return 0; }
    // nullopt: the default hit test.
    virtual std::optional<LRESULT> HitTest() const { return std::nullopt; }
    virtual void OnFocus(bool /*gained*/) { Repaint(); }
    virtual void OnMouseDown(POINT /*point*/) {}
    virtual void OnMouseMove(POINT /*point*/) {}
    virtual void OnMouseUp(POINT /*point*/) {}
    // false: not handled, the message goes on to DefWindowProc.
    virtual bool OnKeyDown(UINT /*key*/, bool /*alt*/) { return false; }
    virtual bool OnKeyUp(UINT /*key*/) { return false; }
    virtual bool OnChar(char /*character*/) { return false; }
    // After WM_SETTEXT has stored the new text.
    virtual void OnTextChanged() { Repaint(); }
    // The messages of the control's own class (BM_, EM_, CB_); false when
    // message is none of them.
    virtual bool OnClassMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/)
    {
        return false;
    }

    DWORD Style() const;
    bool Enabled() const;
    bool Focused() const;
    HFONT FontHandle() const { return font_; }
    RECT ClientRect() const;
    std::string Text() const;
    void Repaint() const;
    // WM_COMMAND to the parent: the control's id and code, the control's handle.
    void NotifyParent(WORD code) const;

private:
    void PaintNow();
    bool HandleInput(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_;
    HFONT font_ = nullptr;
};

// The point of a mouse message's lParam (signed client coordinates).
POINT PointOfMouseMessage(LPARAM lParam);

// The window procedure of a control class.
template <class Control>
LRESULT ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindow::Dispatch(window, message, wParam, lParam, [](HWND handle) -> std::unique_ptr<ControlWindow> {
        return std::make_unique<Control>(handle);
    });
}

// Registers the standard control classes that dialog templates name:
// "STATIC", "EDIT", "BUTTON" and "COMBOBOX", and "ComboLBox", the popup of
// an open combo box. The window manager forgets every class when the
// platform stops, so this runs after each StartPlatform, before the first
// control is made; classes already registered are left as they are.
void RegisterStandardControls();

}  // namespace platform
