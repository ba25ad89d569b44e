#pragma once
// The BUTTON class: push buttons (BS_DEFPUSHBUTTON for the default one;
// BM_SETSTYLE switches between the two), check boxes, radio buttons and
// group boxes. A click released inside the button, or Space, "clicks" it:
// auto check boxes toggle, auto radio buttons check themselves and uncheck
// the other auto radio buttons of their group, and the parent receives
// BN_CLICKED. An auto radio button that the arrow keys bring the focus to
// is clicked as well. Group boxes take neither the focus nor clicks.

#include "platform/controls/ControlWindow.h"

namespace platform {

class ButtonControl final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

protected:
    void Paint(HDC dc, const RECT& client) override;
    LRESULT DialogCode() const override;
    std::optional<LRESULT> HitTest() const override;
    void OnFocus(bool gained) override;
    void OnMouseDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnMouseUp(POINT point) override;
    bool OnKeyDown(UINT key, bool alt) override;
    bool OnKeyUp(UINT key) override;
    bool OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    DWORD Kind() const { return Style() & 0xF; }
    bool IsGroupBox() const { return Kind() == BS_GROUPBOX; }
    bool HasCheck() const;
    bool Inside(POINT point) const;
    void SetPushed(bool pushed);
    void SetCheck(int check);
    void SetKind(DWORD kind, bool redraw);
    void Click();
    LRESULT State() const;

    int check_ = BST_UNCHECKED;
    bool pushed_ = false;
    bool tracking_ = false;  // the mouse button went down on the button
    bool spaceDown_ = false;
};

// Whether window belongs to the BUTTON class.
bool IsButtonWindow(HWND window);
// Checks an auto radio button and unchecks every other auto radio button of
// its group among its parent's children: from the nearest one at or before
// it with WS_GROUP up to, not including, the next one with WS_GROUP.
void CheckAutoRadioButton(HWND button);

}  // namespace platform
