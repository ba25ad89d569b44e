#pragma once
// The EDIT class, single line: typing through WM_CHAR, Backspace, Delete,
// Home, End, Left and Right (Shift extends the selection), a click or a drag
// to place the caret, EM_SETSEL/EM_GETSEL, EM_LIMITTEXT and EN_CHANGE.
// ES_PASSWORD shows each character as '*' while the window text stays what
// was typed. Without ES_AUTOHSCROLL a character that would not fit the
// field's width is refused; with it the text scrolls to keep the caret shown.

#include <string>

#include "platform/controls/ControlText.h"
#include "platform/controls/ControlWindow.h"
#include "platform/controls/EditText.h"

namespace platform {

class EditControl final : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

protected:
    void OnCreate() override;
    void Paint(HDC dc, const RECT& client) override;
    LRESULT DialogCode() const override { return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS; }
    void OnMouseDown(POINT point) override;
    void OnMouseMove(POINT point) override;
    void OnMouseUp(POINT point) override;
    bool OnKeyDown(UINT key, bool alt) override;
    bool OnChar(char character) override;
    void OnTextChanged() override;
    bool OnClassMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    ControlText Metrics() const { return ControlText(FontHandle()); }
    std::string Shown(const std::string& text) const;
    bool Fits(const std::string& text) const;
    int TextTop() const;
    int BoundaryX(int position) const;  // client x of the boundary before a character
    int PositionAt(int x) const;
    void Insert(char character);
    void Changed();
    void CaretMoved();
    void ScrollToCaret();
    void PaintSelection(HDC dc, int top, int height) const;
    LRESULT SetSelection(WPARAM wParam, LPARAM lParam);
    LRESULT GetSelection(WPARAM wParam, LPARAM lParam) const;

    EditText edit_;
    int limit_ = 30000;
    int scroll_ = 0;  // pixels scrolled off the left (ES_AUTOHSCROLL only)
    bool dragging_ = false;
};

}  // namespace platform
