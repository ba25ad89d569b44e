// The controls in the program's own dialog templates, made by the dialog
// manager and driven through its keyboard handling.

#include <cstdint>
#include <string>

#include "resources/ProgramResources.h"
#include "tests/controls/ControlsFixture.h"

namespace controlstest {
namespace {

// One message the dialog procedure received. The item id is the control's id for WM_COMMAND, the
// measured entry's index for WM_MEASUREITEM, and 0 for WM_INITDIALOG.
struct DialogMessageRecord {
    UINT message;
    UINT itemId;
};

// The dialog procedure is a plain function without access to the fixture, so it shares its records
// with the tests through this static. It outlives a single test, which is why SetUp clears it.
std::vector<DialogMessageRecord>& Seen()
{
    static std::vector<DialogMessageRecord> seen;
    return seen;
}

INT_PTR RecordingProcedure(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        // Only the low word, the control's id, is kept. The notification code in the high word is
        // dropped, so a field's EN_CHANGE and a button's click both count as a record.
        Seen().push_back({ message, LOWORD(wParam) });
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        Seen().push_back({ message, measure->itemID });
        measure->itemHeight = 16;
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        Seen().push_back({ message, 0 });
        // TRUE lets the dialog manager focus the first control that takes it; the tests that
        // expect the focus in a field right after Open depend on this.
        return TRUE;
    }
    return FALSE;
}

class DialogTemplatesTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        Seen().clear();
        InstallProgramResources();
        ControlsFixture::SetUp();
    }

    // Creates the dialog, shows it and delivers its first paints. Storing it in the fixture's
    // dialog member makes Pump route later keys through the dialog keyboard, without which Tab,
    // Enter and the radio arrows would do nothing special.
    HWND Open(const char* name)
    {
        dialog = CreateDialogParam(GetProgramInstance(), name, nullptr, RecordingProcedure, 0);
        EXPECT_NE(dialog, nullptr) << name;
        ShowWindow(dialog, SW_SHOWNORMAL);
        Pump();
        return dialog;
    }

    static std::string ItemText(HWND window, int id)
    {
        // Room for 63 characters and the terminating null, as many as the longest text typed in
        // these tests.
        char text[64] = {};
        GetDlgItemText(window, id, text, sizeof text);
        return text;
    }
};

TEST_F(DialogTemplatesTest, SetupColourListIsMeasuredBeforeTheDialogInitialises)
{
    HWND setup = Open("SETUP");
    // The entries below are indexed directly, so the test has to stop here if fewer than three
    // were recorded.
    ASSERT_GE(Seen().size(), 3u);
    EXPECT_EQ(Seen()[0].message, static_cast<UINT>(WM_MEASUREITEM));
    // Item -1 stands for the combo box's selection field; the next request is for the list
    // entries.
    EXPECT_EQ(Seen()[0].itemId, static_cast<UINT>(-1));
    EXPECT_EQ(Seen()[1].message, static_cast<UINT>(WM_MEASUREITEM));
    EXPECT_EQ(Seen()[2].message, static_cast<UINT>(WM_INITDIALOG));
    RECT combo {};
    GetClientRect(GetDlgItem(setup, 107), &combo);
    // The height follows the procedure's answer: 16 for the selection field and 6 more around it.
    EXPECT_EQ(combo.bottom, 22);
}

TEST_F(DialogTemplatesTest, ArrowKeysMoveTheChoiceWithinARadioGroup)
{
    HWND setup = Open("SETUP");
    // Starts from a known choice, so that Down has to move both the focus and the check mark from
    // 124 to 125.
    CheckRadioButton(setup, 124, 125, 124);
    SetFocus(GetDlgItem(setup, 124));
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), GetDlgItem(setup, 125));
    EXPECT_EQ(IsDlgButtonChecked(setup, 125), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(setup, 124), BST_UNCHECKED);
    Key(VK_UP);
    EXPECT_EQ(IsDlgButtonChecked(setup, 124), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(setup, 125), BST_UNCHECKED);
}

TEST_F(DialogTemplatesTest, ColourListKeepsTheArrowKeysInTheDialog)
{
    HWND setup = Open("SETUP");
    for (COLORREF colour : { RGB(0, 0, 0), RGB(0, 255, 0), RGB(255, 0, 0) }) {
        SendDlgItemMessage(setup, 107, CB_ADDSTRING, 0, static_cast<LPARAM>(colour));
    }
    SendDlgItemMessage(setup, 107, CB_SETCURSEL, 0, 0);
    HWND combo = GetDlgItem(setup, 107);
    SetFocus(combo);
    // A combo box that left arrows to the dialog would lose the focus here; instead its selection
    // goes from 0 to 1.
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    Key(VK_F4);
    ASSERT_NE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    Key(VK_ESCAPE, 27);  // closes the list, not the dialog
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_TRUE(IsWindow(setup));
    std::uintptr_t chosen = 0;  // the entry's item data, pointer-sized
    // The list holds colours, not strings, so CB_GETLBTEXT copies item data into the variable. A
    // 32-bit COLORREF would be overrun where pointers are 64 bits wide.
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(SendMessage(combo, CB_GETCURSEL, 0, 0)),
                reinterpret_cast<LPARAM>(&chosen));
    EXPECT_EQ(chosen, RGB(0, 255, 0));
}

TEST_F(DialogTemplatesTest, PasswordPromptFieldTakesWhatFitsAndTheIconIsWhole)
{
    HWND prompt = Open("TYPEPWD");
    EXPECT_EQ(GetFocus(), GetDlgItem(prompt, 107));
    const std::string typed(63, 'm');
    Type(typed);
    const std::string kept = ItemText(prompt, 107);
    EXPECT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), typed.size());
    // What was kept must be the start of the typed text: characters are refused at the end once
    // the field is full, not dropped from the front.
    EXPECT_EQ(kept, typed.substr(0, kept.size()));
    RECT icon {};
    GetClientRect(GetDlgItem(prompt, 108), &icon);
    EXPECT_EQ(icon.right, 32);
    EXPECT_EQ(icon.bottom, 32);
}

TEST_F(DialogTemplatesTest, TabIntoAFieldSelectsItsTextSoTypingReplacesIt)
{
    HWND change = Open("CHPWD");
    EXPECT_EQ(GetFocus(), GetDlgItem(change, 104));
    Type("old");
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(change, 105));
    platform::KeyModifiers shift;
    shift.shift = true;
    KeyDown(VK_SHIFT, 0, shift);
    // Shift+Tab goes back to the first field and selects its "old". If it only placed the caret,
    // typing "x" would leave four characters instead of one.
    Key(VK_TAB, 0, shift);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(GetFocus(), GetDlgItem(change, 104));
    Type("x");
    EXPECT_EQ(ItemText(change, 104), "x");
}

TEST_F(DialogTemplatesTest, EnterInAPasswordFieldPressesTheDefaultButton)
{
    HWND prompt = Open("TYPEPWD");
    Type("a");
    // Typing "a" has already recorded a WM_COMMAND for the text change; clearing it leaves Enter's
    // command as the only record.
    Seen().clear();
    Key(VK_RETURN, '\r');
    EXPECT_EQ(ItemText(prompt, 107), "a");  // Enter types nothing
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(Seen()[0].itemId, static_cast<UINT>(IDOK));
}

}  // namespace
}  // namespace controlstest
