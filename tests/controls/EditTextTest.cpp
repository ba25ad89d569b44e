/*
 * Tests EditText, the text, anchor and caret behind an edit field, without any window or platform.
 * With builds an object in a given state; each test then applies one or more operations and checks
 * the text, the caret and the selection. Positions count the gaps between characters, from 0 to
 * the text's length.
 */
#include "platform/controls/EditControl.h"

#include <gtest/gtest.h>

namespace {

using platform::EditText;

// Select must follow SetText, which would otherwise reset the positions it set.
EditText With(const char* text, int anchor, int caret)
{
    EditText edit;
    edit.SetText(text);
    edit.Select(anchor, caret);
    return edit;
}

struct ReplaceCase {
    const char* text;
    // An anchor above the caret describes a selection made backwards.
    int anchor;
    int caret;
    const char* insert;
    const char* result;
    int caretAfter;
};

class EditReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(EditReplace, ReplacesTheSelectionAndPutsTheCaretAfterTheInsert)
{
    const ReplaceCase& c = GetParam();
    EditText edit = With(c.text, c.anchor, c.caret);
    EXPECT_EQ(edit.WithReplacement(c.insert), c.result);
    // Replace must give the text that WithReplacement has just predicted while leaving the object
    // as it was.
    edit.Replace(c.insert);
    EXPECT_EQ(edit.Text(), c.result);
    EXPECT_EQ(edit.Caret(), c.caretAfter);
    EXPECT_FALSE(edit.HasSelection());
}

// The last case inserts an empty string, which simply removes the selection: "abc" becomes "" with
// the caret at 0.
INSTANTIATE_TEST_SUITE_P(Cases, EditReplace,
                         ::testing::Values(ReplaceCase { "", 0, 0, "a", "a", 1 },
                                           ReplaceCase { "abc", 3, 3, "d", "abcd", 4 },
                                           ReplaceCase { "abc", 1, 1, "X", "aXbc", 2 },
                                           ReplaceCase { "hello", 0, 5, "x", "x", 1 },
                                           ReplaceCase { "hello", 4, 1, "-", "h-o", 2 },
                                           ReplaceCase { "abc", 0, 3, "", "", 0 }));

TEST(EditText, BackspaceAndDeleteTakeOneCharacterOrTheSelection)
{
    EditText edit = With("abcd", 2, 2);
    EXPECT_TRUE(edit.DeleteBackward());
    EXPECT_EQ(edit.Text(), "acd");
    EXPECT_EQ(edit.Caret(), 1);
    EXPECT_TRUE(edit.DeleteForward());
    EXPECT_EQ(edit.Text(), "ad");
    EXPECT_EQ(edit.Caret(), 1);

    // The selection runs backwards from 3 to 1, and Delete still removes "bc" between them.
    EditText selected = With("abcd", 3, 1);
    EXPECT_TRUE(selected.DeleteForward());
    EXPECT_EQ(selected.Text(), "ad");
}

TEST(EditText, NothingToDeleteAtTheEnds)
{
    EditText atStart = With("ab", 0, 0);
    EXPECT_FALSE(atStart.DeleteBackward());
    EditText atEnd = With("ab", 2, 2);
    EXPECT_FALSE(atEnd.DeleteForward());
    EXPECT_EQ(atStart.Text(), "ab");
    EXPECT_EQ(atEnd.Text(), "ab");
}

TEST(EditText, PositionsAreClampedToTheText)
{
    EditText edit = With("abc", -4, 99);
    EXPECT_EQ(edit.SelectionStart(), 0);
    EXPECT_EQ(edit.SelectionEnd(), 3);
    // A target below 0 is held at 0, and a step left from there stays put.
    edit.MoveCaret(-1, false);
    EXPECT_EQ(edit.Caret(), 0);
    edit.StepCaret(-1, false);
    EXPECT_EQ(edit.Caret(), 0);
}

TEST(EditText, ArrowsCollapseASelectionToItsNearEndUnlessExtending)
{
    EditText left = With("abcdef", 1, 4);
    left.StepCaret(-1, false);
    EXPECT_EQ(left.Caret(), 1);
    EXPECT_FALSE(left.HasSelection());

    EditText right = With("abcdef", 4, 1);
    right.StepCaret(1, false);
    // The selection 1 to 4 collapses to its right edge although the caret was at the left one.
    EXPECT_EQ(right.Caret(), 4);

    EditText extend = With("abcdef", 1, 4);
    // Extending leaves the anchor at 1 and moves the caret from 4 to 5.
    extend.StepCaret(1, true);
    EXPECT_EQ(extend.SelectionStart(), 1);
    EXPECT_EQ(extend.SelectionEnd(), 5);
}

TEST(EditText, NewTextStartsWithTheCaretAtTheStart)
{
    EditText edit = With("abc", 0, 3);
    edit.SetText("xy");
    EXPECT_EQ(edit.Caret(), 0);
    EXPECT_FALSE(edit.HasSelection());
}

}  // namespace
