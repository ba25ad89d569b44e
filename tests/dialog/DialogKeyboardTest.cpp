// The dialog keyboard on a modeless "KEYS" dialog: Tab order, arrows within a
// group, Enter, Esc and mnemonics.

#include <vector>

#include "tests/dialog/DialogFixture.h"

namespace dialogtest {
namespace {

// Each test starts with the dialog open, active and its opening messages already handled.
class DialogKeyboardTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Must follow the base SetUp, which sets it to true. With it off, OK and Cancel are only
        // recorded and the dialog stays open for further keys.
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
            // Pumping after each Tab lets the focus be read step by step; queueing them all first
            // would show only the last stop.
            Pump(dialog);
            seen.push_back(FocusId());
        }
        return seen;
    }

    HWND dialog = nullptr;
};

TEST_F(DialogKeyboardTest, OpensWithTheFocusOnTheFirstTabStop)
{
    EXPECT_EQ(FocusId(), editId);
    EXPECT_EQ(GetActiveWindow(), dialog);
}

// There are six usable stops, so seven steps starting from the edit field pass the wrap back to it
// and end on Alpha again.
TEST_F(DialogKeyboardTest, TabGoesOverTheUsableTabStopsInTemplateOrderAndWraps)
{
    // Gamma is disabled, Delta no tab stop, Hidden not visible, Run disabled.
    EXPECT_EQ(TabWalk(7, false), (std::vector<int> { alphaId, betaId, checkId, IDOK, IDCANCEL, editId, alphaId }));
}

TEST_F(DialogKeyboardTest, ShiftTabGoesBackwards)
{
    EXPECT_EQ(TabWalk(7, true), (std::vector<int> { IDCANCEL, IDOK, checkId, betaId, alphaId, editId, IDCANCEL }));
}

// Down and Right go to the next button, Up and Left to the previous one. Delta is reached although
// Tab never stops there, since arrows follow the group and not WS_TABSTOP.
TEST_F(DialogKeyboardTest, ArrowsMoveWithinTheGroupAndCheckAutoRadioButtons)
{
    SetFocus(GetDlgItem(dialog, alphaId));
    struct Step {
        unsigned key;
        int focus;
    };
    // Gamma (disabled) is skipped; the group wraps at both ends.
    const Step steps[] = {
        { VK_DOWN, betaId }, { VK_RIGHT, deltaId }, { VK_DOWN, alphaId }, { VK_UP, deltaId }, { VK_LEFT, betaId }
    };
    for (const Step& step : steps) {
        Key(step.key);
        Pump(dialog);
        EXPECT_EQ(FocusId(), step.focus);
        // Checks all three usable buttons after each step, so the old one must have been cleared
        // as the new one was set.
        for (int id : { alphaId, betaId, deltaId }) EXPECT_EQ(Checked(dialog, id), id == step.focus) << "radio " << id;
    }
    EXPECT_FALSE(Checked(dialog, gammaId));
}

TEST_F(DialogKeyboardTest, ArrowsStayWithAControlThatWantsThem)
{
    HWND edit = GetDlgItem(dialog, editId);
    Key('A', 'a');
    Key('B', 'b');
    // Left puts the caret between a and b, and Down must move neither caret nor focus, so c lands
    // in the middle.
    Key(VK_LEFT);
    Key(VK_DOWN);
    Key('C', 'c');
    Pump(dialog);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(TextOf(edit), "acb") << "Left moved the caret in the field";
}

TEST_F(DialogKeyboardTest, EnterPressesTheDefaultButtonOrTheFocusedPushButton)
{
    // The focus is in the edit field here, so Enter goes to the default button, OK. The second
    // Enter finds Cancel focused and presses that instead.
    Key(VK_RETURN, '\r');
    Pump(dialog);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    Key(VK_RETURN, '\r');
    Pump(dialog);
    EXPECT_EQ(Commands(), (std::vector<int> { IDOK, IDCANCEL }));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, editId)), "") << "Enter typed nothing";
}

TEST_F(DialogKeyboardTest, EnterFollowsDmSetDefId)
{
    // The reply packs the default id into the low word and DC_HASDEFID into the high word.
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
    // Relies on the command being the last message recorded. Esc must look just like a click on
    // the button: id and BN_CLICKED in wParam, the button's handle in lParam.
    const DialogRecord& command = Records().back();
    EXPECT_EQ(command.wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_EQ(reinterpret_cast<HWND>(command.lParam), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(DialogKeyboardTest, APushButtonWithTheFocusShowsItselfAsTheDefault)
{
    // The low four bits of a button's style hold its type, so the mask drops flags such as
    // WS_TABSTOP before comparing.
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
    // Starts away from the edit field, so that ending there proves the focus moved. The static
    // itself cannot take it, and the edit field is next in the template.
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    Alt('N');
    Pump(dialog);
    EXPECT_EQ(FocusId(), editId);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogKeyboardTest, AltMnemonicClicksButtons)
{
    Alt('B');
    Pump(dialog);
    EXPECT_EQ(FocusId(), betaId);
    EXPECT_TRUE(Checked(dialog, betaId));
    Alt('C');
    Pump(dialog);
    EXPECT_TRUE(Checked(dialog, checkId));
    // The same mnemonic again clears the box, which is why its id appears twice in the commands.
    Alt('C');
    Pump(dialog);
    EXPECT_FALSE(Checked(dialog, checkId));
    EXPECT_EQ(Commands(), (std::vector<int> { betaId, checkId, checkId }));
    const DialogRecord& last = Records().back();
    EXPECT_EQ(HIWORD(last.wParam), BN_CLICKED);
    EXPECT_EQ(reinterpret_cast<HWND>(last.lParam), GetDlgItem(dialog, checkId));
}

// The focus starts in the edit field and must still be there after all three keys.
TEST_F(DialogKeyboardTest, MnemonicsOfDisabledOrHiddenControlsDoNothing)
{
    Alt('R');
    Alt('H');
    Alt('G');
    Pump(dialog);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(FocusId(), editId);
    EXPECT_FALSE(Checked(dialog, gammaId));
}

TEST_F(DialogKeyboardTest, APlainLetterIsAMnemonicOnlyWhereTheControlTakesNoCharacters)
{
    Key('C', 'c');  // typed into the edit field
    Pump(dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, editId)), "c");
    EXPECT_FALSE(Checked(dialog, checkId));
    // A push button takes no characters, so the same key that was typed a moment ago now acts as a
    // mnemonic without Alt.
    SetFocus(GetDlgItem(dialog, IDOK));
    Key('C', 'c');  // chooses "&Check"
    Pump(dialog);
    EXPECT_TRUE(Checked(dialog, checkId));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, editId)), "c");
}

TEST_F(DialogKeyboardTest, TabIntoAnEditFieldSelectsItsText)
{
    HWND edit = GetDlgItem(dialog, editId);
    Key('A', 'a');
    Key('B', 'b');
    Pump(dialog);
    // Six steps are one full round. Without the selection on arrival, x would join a and b instead
    // of replacing them.
    TabWalk(6, false);  // round to the edit field again
    ASSERT_EQ(GetFocus(), edit);
    Key('X', 'x');
    Pump(dialog);
    EXPECT_EQ(TextOf(edit), "x") << "typing replaced the selected text";
}

TEST_F(DialogKeyboardTest, TheFocusComesBackAfterTheDialogWasInactive)
{
    SetFocus(GetDlgItem(dialog, checkId));
    // Making the owner also activates it, which takes the focus from the dialog. Reactivating must
    // bring back Check, not the first tab stop.
    HWND other = MakeOwner();
    Pump(dialog);
    EXPECT_EQ(GetActiveWindow(), other);
    SetActiveWindow(dialog);
    Pump(dialog);
    EXPECT_EQ(FocusId(), checkId);
}

}  // namespace
}  // namespace dialogtest
