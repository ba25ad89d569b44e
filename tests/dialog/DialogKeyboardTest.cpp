// The dialog keyboard on a modeless "KEYS" dialog: Tab order, arrows within a
// group, Enter, Esc and mnemonics.

#include <vector>

#include "tests/dialog/DialogFixture.h"

namespace dialogtest {
namespace {

class DialogKeyboardTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        endOnButtons = false;
        dialog = ShowKeysDialog();
        ASSERT_NE(dialog, nullptr);
        Pump(dialog);
    }

    int FocusId() const { return GetDlgCtrlID(GetFocus()); }

    // The focus after each Tab (or Shift+Tab), starting where it is.
    std::vector<int> TabWalk(int steps, bool backwards)
    {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            Tab(backwards);
            Pump(dialog);
            seen.push_back(FocusId());
        }
        return seen;
    }

    HWND dialog = nullptr;
};

TEST_F(DialogKeyboardTest, OpensWithTheFocusOnTheFirstTabStop)
{
    EXPECT_EQ(FocusId(), kEdit);
    EXPECT_EQ(GetActiveWindow(), dialog);
}

TEST_F(DialogKeyboardTest, TabGoesOverTheUsableTabStopsInTemplateOrderAndWraps)
{
    // Gamma is disabled, Delta no tab stop, Hidden not visible, Run disabled.
    EXPECT_EQ(TabWalk(7, false), (std::vector<int> { kAlpha, kBeta, kCheck, IDOK, IDCANCEL, kEdit, kAlpha }));
}

TEST_F(DialogKeyboardTest, ShiftTabGoesBackwards)
{
    EXPECT_EQ(TabWalk(7, true), (std::vector<int> { IDCANCEL, IDOK, kCheck, kBeta, kAlpha, kEdit, IDCANCEL }));
}

TEST_F(DialogKeyboardTest, ArrowsMoveWithinTheGroupAndCheckAutoRadioButtons)
{
    SetFocus(GetDlgItem(dialog, kAlpha));
    struct Step {
        unsigned key;
        int focus;
    };
    // Gamma (disabled) is skipped; the group wraps at both ends.
    const Step steps[] = { { VK_DOWN, kBeta }, { VK_RIGHT, kDelta }, { VK_DOWN, kAlpha }, { VK_UP, kDelta }, { VK_LEFT, kBeta } };
    for (const Step& step : steps) {
        Key(step.key);
        Pump(dialog);
        EXPECT_EQ(FocusId(), step.focus);
        for (int id : { kAlpha, kBeta, kDelta }) EXPECT_EQ(Checked(dialog, id), id == step.focus) << "radio " << id;
    }
    EXPECT_FALSE(Checked(dialog, kGamma));
}

TEST_F(DialogKeyboardTest, ArrowsStayWithAControlThatWantsThem)
{
    HWND edit = GetDlgItem(dialog, kEdit);
    Key('A', 'a');
    Key('B', 'b');
    Key(VK_LEFT);
    Key(VK_DOWN);
    Key('C', 'c');
    Pump(dialog);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(TextOf(edit), "acb") << "Left moved the caret in the field";
}

TEST_F(DialogKeyboardTest, EnterPressesTheDefaultButtonOrTheFocusedPushButton)
{
    Key(VK_RETURN, '\r');
    Pump(dialog);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    Key(VK_RETURN, '\r');
    Pump(dialog);
    EXPECT_EQ(Commands(), (std::vector<int> { IDOK, IDCANCEL }));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, kEdit)), "") << "Enter typed nothing";
}

TEST_F(DialogKeyboardTest, EnterFollowsDmSetDefId)
{
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDOK, DC_HASDEFID));
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDCANCEL, DC_HASDEFID));
    Key(VK_RETURN, '\r');
    Pump(dialog);
    EXPECT_EQ(Commands(), (std::vector<int> { IDCANCEL }));
}

TEST_F(DialogKeyboardTest, EscapePressesCancelWithItsWindow)
{
    Key(VK_ESCAPE, 27);
    Pump(dialog);
    ASSERT_EQ(Commands(), (std::vector<int> { IDCANCEL }));
    const DialogRecord& command = Records().back();
    EXPECT_EQ(command.wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(reinterpret_cast<HWND>(command.lParam), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(DialogKeyboardTest, APushButtonWithTheFocusShowsItselfAsTheDefault)
{
    auto type = [&](int id) { return static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE)) & 0xF; };
    TabWalk(5, false);  // to Cancel
    EXPECT_EQ(type(IDCANCEL), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
    TabWalk(1, false);  // on to the edit field
    EXPECT_EQ(type(IDCANCEL), BS_PUSHBUTTON);
    EXPECT_EQ(type(IDOK), BS_DEFPUSHBUTTON);
}

TEST_F(DialogKeyboardTest, AltMnemonicOfAStaticMovesTheFocusToTheNextTabStop)
{
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    Alt('N');
    Pump(dialog);
    EXPECT_EQ(FocusId(), kEdit);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeyboardTest, AltMnemonicClicksButtons)
{
    Alt('B');
    Pump(dialog);
    EXPECT_EQ(FocusId(), kBeta);
    EXPECT_TRUE(Checked(dialog, kBeta));
    Alt('C');
    Pump(dialog);
    EXPECT_TRUE(Checked(dialog, kCheck));
    Alt('C');
    Pump(dialog);
    EXPECT_FALSE(Checked(dialog, kCheck));
    EXPECT_EQ(Commands(), (std::vector<int> { kBeta, kCheck, kCheck }));
    const DialogRecord& last = Records().back();
    EXPECT_EQ(HIWORD(last.wParam), BN_CLICKED);
    EXPECT_EQ(reinterpret_cast<HWND>(last.lParam), GetDlgItem(dialog, kCheck));
}

TEST_F(DialogKeyboardTest, MnemonicsOfDisabledOrHiddenControlsDoNothing)
{
    Alt('R');
    Alt('H');
    Alt('G');
    Pump(dialog);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(FocusId(), kEdit);
    EXPECT_FALSE(Checked(dialog, kGamma));
}

TEST_F(DialogKeyboardTest, APlainLetterIsAMnemonicOnlyWhereTheControlTakesNoCharacters)
{
    Key('C', 'c');  // typed into the edit field
    Pump(dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, kEdit)), "c");
    EXPECT_FALSE(Checked(dialog, kCheck));
    SetFocus(GetDlgItem(dialog, IDOK));
    Key('C', 'c');  // chooses "&Check"
    Pump(dialog);
    EXPECT_TRUE(Checked(dialog, kCheck));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, kEdit)), "c");
}

TEST_F(DialogKeyboardTest, TabIntoAnEditFieldSelectsItsText)
{
    HWND edit = GetDlgItem(dialog, kEdit);
    Key('A', 'a');
    Key('B', 'b');
    Pump(dialog);
    TabWalk(6, false);  // round to the edit field again
    ASSERT_EQ(GetFocus(), edit);
    Key('X', 'x');
    Pump(dialog);
    EXPECT_EQ(TextOf(edit), "x") << "typing replaced the selected text";
}

TEST_F(DialogKeyboardTest, TheFocusComesBackAfterTheDialogWasInactive)
{
    SetFocus(GetDlgItem(dialog, kCheck));
    HWND other = MakeOwner();
    Pump(dialog);
    EXPECT_EQ(GetActiveWindow(), other);
    SetActiveWindow(dialog);
    Pump(dialog);
    EXPECT_EQ(FocusId(), kCheck);
}

}  // namespace
}  // namespace dialogtest
