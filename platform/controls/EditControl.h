#pragma once
// The EDIT class, single line: typing through WM_CHAR, Backspace, Delete,
// Home, End, Left and Right (Shift extends the selection), a click or a drag
// to place the caret, EM_SETSEL/EM_GETSEL, EM_LIMITTEXT and EN_CHANGE.
// ES_PASSWORD shows each character as '*' while the window text stays what
// was typed. Without ES_AUTOHSCROLL a character that would not fit the
// field's width is refused; with it the text scrolls to keep the caret shown.

#include <string>
#include <string_view>

#include "platform/controls/ControlText.h"
#include "platform/controls/ControlWindow.h"

namespace platform {

// The text of a single-line edit field with its caret and selection. The
// selection runs between the anchor and the caret; positions are character
// boundaries from 0 to the text's length. Knows nothing of windows.
class EditText {
public:
    const std::string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }
    // New text: caret at the start, nothing selected.
    void SetText(std::string text);

    int Caret() const { return caret_; }
    int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }

    // Both clamped to the text; the caret goes to `caret`.
    void Select(int anchor, int caret);
    // extend: the anchor stays, so the selection grows or shrinks.
    void MoveCaret(int position, bool extend);
    // Left and Right: without extend, an existing selection collapses to its
    // near end instead of moving the caret.
    void StepCaret(int delta, bool extend);

    // The text that replacing the selection with insert would give.
    std::string WithReplacement(std::string_view insert) const;
    // Replaces the selection (or inserts at the caret); the caret follows the insert.
    void Replace(std::string_view insert);
    // The selection, or the character before (Backspace) or after (Delete)
    // the caret. False when there was nothing to delete.
    bool DeleteBackward();
    bool DeleteForward();

private:
    int Clamp(int position) const;

    std::string text_;
    int anchor_ = 0;
    int caret_ = 0;
};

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
