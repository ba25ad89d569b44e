/*
 * Tests the edit field at two levels. The first tests create real fields in the host window,
 * deliver keys, clicks and messages to them, and judge the result by text, notifications, pixels
 * and logged drawing. Typed input goes to the focused window, so a field must have the focus
 * before Type or Key is called. The later tests drive EditText, which holds text, anchor and
 * caret, directly and need no platform.
 */
#include <cstdio>
#include <string>

#include "platform/controls/ControlText.h"
#include "platform/controls/EditControl.h"
#include "platform/gdi/GdiLog.h"
#include "tests/controls/ControlsFixture.h"

namespace controlstest {
namespace {

constexpr DWORD fieldStyle = WS_BORDER | WS_TABSTOP | ES_LEFT;  // no ES_AUTOHSCROLL, as in the templates
constexpr int fieldId = 107;

class EditControlTest : public ControlsFixture {
protected:
    // Makes a field, gives it the focus and pumps, so the focus change is finished before a test
    // starts typing. A second call moves the focus, and with it the typing, to the newer field.
    HWND Field(DWORD style = fieldStyle, int width = 160)
    {
        HWND field = Make("EDIT", style, 10, 10, width, 22, fieldId);
        SetFocus(field);
        Pump();
        return field;
    }

    static int ChangeCount(HWND field)
    {
        int count = 0;
        // Other notification codes are skipped, so the count is the number of times the text was
        // reported as changed.
        for (WORD code : CodesFrom(field)) count += code == EN_CHANGE ? 1 : 0;
        return count;
    }

    // The x of the boundary before character `position`, as the field places it.
    static int BoundaryX(HWND field, const std::string& shown, int position)
    {
        HFONT font = reinterpret_cast<HFONT>(SendMessage(field, WM_GETFONT, 0, 0));
        // Text starts 2 pixels inside the client area. For position 3 in "abcdef" the result is 2
        // plus the width of "abc".
        return 2 + platform::ControlText(font).Width(shown.substr(0, static_cast<std::size_t>(position)));
    }
};

TEST_F(EditControlTest, TypingAndTheEditingKeys)
{
    HWND field = Field();
    Type("abcd");
    EXPECT_EQ(TextOf(field), "abcd");
    // Home and one Right put the caret between "a" and "b", so Delete takes the "b".
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(field), "acd");
    Key(VK_END);
    Key(VK_BACK, '\b');
    EXPECT_EQ(TextOf(field), "ac");
    // From the end of "ac" one step left gives position 1, and the "X" goes in between.
    Key(VK_LEFT);
    Type("X");
    EXPECT_EQ(TextOf(field), "aXc");
    Key(VK_HOME);
    Key(VK_BACK, '\b');  // nothing before the caret
    Key(VK_END);
    Key(VK_DELETE);  // nothing after it
    EXPECT_EQ(TextOf(field), "aXc");
    EXPECT_EQ(ChangeCount(field), 7);  // four typed, a delete, a backspace, one typed; nothing for the rest
}

TEST_F(EditControlTest, ShiftWithTheArrowsSelectsAndTypingReplacesTheSelection)
{
    HWND field = Field();
    Type("hello");
    platform::KeyModifiers shift;
    shift.shift = true;
    KeyDown(VK_SHIFT, 0, shift);
    // The anchor stays at 5 while the caret goes to 4 and then 3, so the selection is the final
    // "lo".
    Key(VK_LEFT, 0, shift);
    Key(VK_LEFT, 0, shift);
    KeyUp(VK_SHIFT);
    DWORD start = 0;
    DWORD end = 0;
    Send(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The start is the lower position although the caret is there and the anchor at the end.
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 5u);
    Type("p");
    EXPECT_EQ(TextOf(field), "help");
}

TEST_F(EditControlTest, SelectAllAsTheDialogDoesOnTabThenTypingReplacesIt)
{
    // The end may come as a full -1 or as -1 in the high word alone, 0xFFFF0000; both have to
    // select up to the end of the text.
    for (LPARAM selectAll : { LPARAM { -1 }, MAKELPARAM(0, -1) }) {
        HWND field = Field();
        SendMessage(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("secret"));
        Send(field, EM_SETSEL, 0, selectAll);
        // The reply packs the start in the low word and the end in the high word, here 0 and 6 for
        // "secret".
        EXPECT_EQ(Send(field, EM_GETSEL), MAKELPARAM(0, 6));
        Type("x");
        EXPECT_EQ(TextOf(field), "x");
        // The next round makes its field at the same place with the same id, so this one has to go
        // first.
        DestroyWindow(field);
    }
}

TEST_F(EditControlTest, PasswordFieldShowsAsterisksAndKeepsTheTypedText)
{
    HWND password = Make("EDIT", fieldStyle | ES_PASSWORD, 10, 10, 160, 22, 1);
    HWND plain = Make("EDIT", fieldStyle, 10, 50, 160, 22, 2);
    SetFocus(password);
    Type("Open1");
    SendMessage(plain, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("*****"));
    // Without the focus neither field draws a caret or selection, which would spoil the pixel
    // comparison below.
    SetFocus(nullptr);
    Pump();
    EXPECT_EQ(TextOf(password), "Open1");
    EXPECT_EQ(GetWindowTextLength(password), 5);

    std::FILE* log = std::tmpfile();
    // The log is on only for this one repaint. The Pump above has already finished earlier
    // painting, so the log shows how the password field alone is drawn.
    platform::SetGdiLog(log);
    InvalidateRect(password, nullptr, TRUE);
    Pump();
    platform::SetGdiLog(nullptr);
    // Writing left the position at the end of the file; reading has to start from the beginning.
    std::rewind(log);
    std::string drawn;
    char line[512];
    while (std::fgets(line, sizeof line, log) != nullptr) drawn += line;
    std::fclose(log);
    EXPECT_NE(drawn.find("\"*****\""), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("Open1"), std::string::npos) << drawn;

    // Pixel for pixel the same as a plain field that holds five asterisks.
    for (int y = 0; y < 20; ++y) {
        // A 160 by 22 field less its one-pixel border on each side leaves a client area of 158 by
        // 20.
        for (int x = 0; x < 158; ++x) ASSERT_EQ(PixelAt(password, x, y), PixelAt(plain, x, y)) << x << "," << y;
    }
}

TEST_F(EditControlTest, WithoutAutoScrollTheFieldTakesOnlyWhatFitsItsWidth)
{
    HWND field = Field(fieldStyle | ES_PASSWORD, 60);
    const std::string typed(40, 'w');
    Type(typed);
    const std::string kept = TextOf(field);
    ASSERT_FALSE(kept.empty());
    ASSERT_LT(kept.size(), typed.size());
    EXPECT_EQ(kept, typed.substr(0, kept.size()));  // cut where the field is full
    RECT client {};
    GetClientRect(field, &client);
    HFONT font = reinterpret_cast<HFONT>(Send(field, WM_GETFONT));
    platform::ControlText metrics(font);
    // The width is measured in asterisks, since those are what the field draws, and 2 pixels are
    // kept free on each side. The kept text fits and one more asterisk would not, so the field
    // stops at exactly the longest text that fits.
    EXPECT_LE(metrics.Width(std::string(kept.size(), '*')), client.right - 4);
    EXPECT_GT(metrics.Width(std::string(kept.size() + 1, '*')), client.right - 4);

    // Once room is made, typing goes on.
    Key(VK_BACK, '\b');
    // "Z" fits where a "w" was removed, because each shows as one asterisk whatever the letter's
    // own width.
    Type("Z");
    EXPECT_EQ(TextOf(field), kept.substr(0, kept.size() - 1) + "Z");
}

TEST_F(EditControlTest, AutoScrollTakesEverythingAndTheLimitCutsIt)
{
    HWND field = Field(fieldStyle | ES_AUTOHSCROLL, 60);
    const std::string typed(40, 'w');
    Type(typed);
    EXPECT_EQ(TextOf(field), typed);

    HWND limited = Field(fieldStyle | ES_AUTOHSCROLL, 160);
    // This field scrolls, so its width refuses nothing and the cut after "abc" comes from the
    // limit alone.
    Send(limited, EM_LIMITTEXT, 3);
    Type("abcdef");
    EXPECT_EQ(TextOf(limited), "abc");
}

TEST_F(EditControlTest, ClickPlacesTheCaretAndTakesTheFocus)
{
    HWND other = Make("EDIT", fieldStyle, 10, 60, 160, 22, 2);
    HWND field = Make("EDIT", fieldStyle, 10, 10, 160, 22, fieldId, "abcdef");
    // The focus starts in another field, so the check after the click proves that the click moved
    // it.
    SetFocus(other);
    Pump();
    // The click lands on the boundary after "abc", so the caret goes to position 3 and "Z" follows
    // the "c".
    ClickAt(field, BoundaryX(field, "abcdef", 3), 10);
    EXPECT_EQ(GetFocus(), field);
    Type("Z");
    EXPECT_EQ(TextOf(field), "abcZdef");
    ClickAt(field, 150, 10);  // past the end
    Type("!");
    EXPECT_EQ(TextOf(field), "abcZdef!");
}

TEST_F(EditControlTest, TheFocusedFieldShowsACaretBar)
{
    HWND field = Field();
    Type("ab");
    const int caretX = BoundaryX(field, "ab", 2);
    // The caret is sampled halfway down the field, just after "ab". The same pixel turns white
    // once the focus is gone, which shows that the black was the caret and not a letter.
    EXPECT_EQ(PixelAt(field, caretX, 11), 0x000000u);
    SetFocus(nullptr);
    Pump();
    EXPECT_EQ(PixelAt(field, caretX, 11), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(field, 150, 2), 0xFFFFFFu);  // a white field
}

TEST_F(EditControlTest, DisabledFieldTakesNoInput)
{
    HWND field = Make("EDIT", fieldStyle | WS_DISABLED, 10, 10, 160, 22, fieldId, "abc");
    // The messages are sent straight to the window, past the focus, so the field itself must
    // refuse them.
    Send(field, WM_CHAR, 'x');
    Send(field, WM_KEYDOWN, VK_BACK);
    Send(field, WM_CHAR, '\b');
    ClickAt(field, 5, 10);
    EXPECT_EQ(TextOf(field), "abc");
    EXPECT_NE(GetFocus(), field);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(EditControlTest, AsksTheDialogForCharactersArrowsAndSelection)
{
    HWND field = Field();
    // The match is exact: a field that also answered DLGC_WANTALLKEYS would keep Tab and Enter
    // from the dialog.
    EXPECT_EQ(Send(field, WM_GETDLGCODE), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditControlTest, ChangesNotifyTheParentWithTheFieldsIdAndHandle)
{
    HWND field = Field();
    Type("a");
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].id, fieldId);
    EXPECT_EQ(notifications[0].code, EN_CHANGE);
    EXPECT_EQ(notifications[0].control, field);
}

// The text, caret and selection alone, without a window.

using platform::EditText;

// SetText puts the caret back to 0 and drops the selection, so Select has to come after it.
EditText With(const char* text, int anchor, int caret)
{
    EditText edit;
    edit.SetText(text);
    edit.Select(anchor, caret);
    return edit;
}

// The anchor is the fixed end of the selection and the caret the moving one. The anchor may be the
// larger; equal values mean no selection.
struct ReplaceCase {
    const char* text;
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
    // WithReplacement only computes the new text. If it changed the object, the Replace that
    // follows would insert a second time.
    EXPECT_EQ(edit.WithReplacement(c.insert), c.result);
    edit.Replace(c.insert);
    EXPECT_EQ(edit.Text(), c.result);
    EXPECT_EQ(edit.Caret(), c.caretAfter);
    EXPECT_FALSE(edit.HasSelection());
}

// The cases cover empty text, insertion at the end and in the middle, a full replacement, a
// backward selection and plain removal. In "hello" with anchor 4 and caret 1, "ell" goes, "-"
// takes its place and the caret ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditReplace,
    ::testing::Values(ReplaceCase { "", 0, 0, "a", "a", 1 }, ReplaceCase { "abc", 3, 3, "d", "abcd", 4 },
                      ReplaceCase { "abc", 1, 1, "X", "aXbc", 2 }, ReplaceCase { "hello", 0, 5, "x", "x", 1 },
                      ReplaceCase { "hello", 4, 1, "-", "h-o", 2 }, ReplaceCase { "abc", 0, 3, "", "", 0 }));

TEST(EditText, BackspaceAndDeleteTakeOneCharacterOrTheSelection)
{
    EditText edit = With("abcd", 2, 2);
    // Backspace takes the "b" before position 2 and moves the caret to 1; Delete then takes the
    // "c" after it and the caret stays.
    EXPECT_TRUE(edit.DeleteBackward());
    EXPECT_EQ(edit.Text(), "acd");
    EXPECT_EQ(edit.Caret(), 1);
    EXPECT_TRUE(edit.DeleteForward());
    EXPECT_EQ(edit.Text(), "ad");
    EXPECT_EQ(edit.Caret(), 1);

    EditText selected = With("abcd", 3, 1);
    // With a selection only the selected "bc" goes, not a further character after it.
    EXPECT_TRUE(selected.DeleteForward());
    EXPECT_EQ(selected.Text(), "ad");
}

TEST(EditText, NothingToDeleteAtTheEnds)
{
    EditText atStart = With("ab", 0, 0);
    // False reports that nothing changed.
    EXPECT_FALSE(atStart.DeleteBackward());
    EditText atEnd = With("ab", 2, 2);
    EXPECT_FALSE(atEnd.DeleteForward());
    EXPECT_EQ(atStart.Text(), "ab");
    EXPECT_EQ(atEnd.Text(), "ab");
}

TEST(EditText, PositionsAreClampedToTheText)
{
    EditText edit = With("abc", -4, 99);
    // The anchor -4 becomes 0 and the caret 99 becomes 3, the length of "abc".
    EXPECT_EQ(edit.SelectionStart(), 0);
    EXPECT_EQ(edit.SelectionEnd(), 3);
    edit.MoveCaret(-1, false);
    EXPECT_EQ(edit.Caret(), 0);
    edit.StepCaret(-1, false);
    EXPECT_EQ(edit.Caret(), 0);
}

TEST(EditText, ArrowsCollapseASelectionToItsNearEndUnlessExtending)
{
    EditText left = With("abcdef", 1, 4);
    left.StepCaret(-1, false);
    // A plain arrow goes to the selection's edge and no further: 1, not the caret 4 less one.
    EXPECT_EQ(left.Caret(), 1);
    EXPECT_FALSE(left.HasSelection());

    EditText right = With("abcdef", 4, 1);
    right.StepCaret(1, false);
    EXPECT_EQ(right.Caret(), 4);

    EditText extend = With("abcdef", 1, 4);
    extend.StepCaret(1, true);
    EXPECT_EQ(extend.SelectionStart(), 1);
    EXPECT_EQ(extend.SelectionEnd(), 5);
}

TEST(EditText, NewTextStartsWithTheCaretAtTheStart)
{
    EditText edit = With("abc", 0, 3);
    edit.SetText("xy");
    // The old caret 3 would lie beyond the two characters of the new text.
    EXPECT_EQ(edit.Caret(), 0);
    EXPECT_FALSE(edit.HasSelection());
}

}  // namespace
}  // namespace controlstest
