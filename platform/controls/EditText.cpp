/*
 * Does the editing of a line of text as plain position arithmetic, in which inserting and deleting
 * both come down to replacing the selection.
 */
#include "platform/controls/EditText.h"

#include <algorithm>

namespace platform {

void EditText::SetText(std::string text)
{
    text_ = std::move(text);
    anchor_ = caret_ = 0;
}

int EditText::Clamp(int position) const { return std::clamp(position, 0, Length()); }

void EditText::Select(int anchor, int caret)
{
    anchor_ = Clamp(anchor);
    caret_ = Clamp(caret);
}

void EditText::MoveCaret(int position, bool extend)
{
    caret_ = Clamp(position);
    if (!extend) anchor_ = caret_;
}

void EditText::StepCaret(int delta, bool extend)
{
    if (!extend && HasSelection()) {
        // With 1 to 4 selected, Left goes to 1 and Right to 4, whichever end held the caret.
        MoveCaret(delta < 0 ? SelectionStart() : SelectionEnd(), false);
        return;
    }
    MoveCaret(caret_ + delta, extend);
}

std::string EditText::WithReplacement(std::string_view insert) const
{
    std::string result = text_.substr(0, static_cast<std::size_t>(SelectionStart()));
    result.append(insert);
    result.append(text_, static_cast<std::size_t>(SelectionEnd()));
    return result;
}

void EditText::Replace(std::string_view insert)
{
    int start = SelectionStart();
    // The new string is complete before text_ is overwritten, and afterwards only insert's size is
    // read.
    text_ = WithReplacement(insert);
    anchor_ = caret_ = start + static_cast<int>(insert.size());
}

bool EditText::DeleteBackward()
{
    if (!HasSelection()) {
        if (caret_ == 0) return false;
        // Turns the deletion into a one-character selection for Replace to remove.
        anchor_ = caret_ - 1;
    }
    Replace({});
    return true;
}

bool EditText::DeleteForward()
{
    if (!HasSelection()) {
        if (caret_ == Length()) return false;
        anchor_ = caret_ + 1;
    }
    Replace({});
    return true;
}

}  // namespace platform
