#pragma once
// The text of a single-line edit field with its caret and selection. The
// selection runs between the anchor and the caret; positions are character
// boundaries from 0 to the text's length. Knows nothing of windows.

#include <string>
#include <string_view>

namespace platform {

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

}  // namespace platform
