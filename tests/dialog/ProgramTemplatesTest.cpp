// The program's own five templates through the dialog manager and the
// standard controls: the first focus, the Tab order, and a few mnemonics.

#include <vector>

#include "platform/resource/ResourceRegistry.h"
#include "resources/ProgramResources.h"
#include "tests/dialog/DialogFixture.h"

namespace dialogtest {
namespace {

// Shows the program's real templates by name with the fixture's recording procedure behind them,
// so the templates are tested without the program's own dialog code.
class ProgramTemplatesTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // These tests go on with a dialog after its buttons were pressed, for instance with Esc
        // after Enter, so a button must not end it.
        endOnButtons = false;
        platform::InstallResources(&ProgramResources());
    }

    HWND Show(const char* name)
    {
        // A template that cannot be created gives null, which is handed back so that the caller
        // can assert on it.
        HWND dialog = CreateDialogParam(GetProgramInstance(), name, nullptr, &RecordingProcedure, 0);
        if (dialog != nullptr) ShowWindow(dialog, SW_SHOWNORMAL);
        Pump(dialog);
        return dialog;
    }

    int FocusId() const { return GetDlgCtrlID(GetFocus()); }
};

struct TabCase {
    const char* name;
    // A cycle of n entries takes n - 1 Tabs. "ABOUT" has a single stop, so { 1, 1 } means that one
    // Tab comes back to the same button.
    std::vector<int> cycle;  // the first focus, then each Tab's, back round to the first
};

class ProgramTabTest : public ProgramTemplatesTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(ProgramTabTest, OpensOnTheFirstTabStopAndTabsInTemplateOrder)
{
    const TabCase& c = GetParam();
    HWND dialog = Show(c.name);
    ASSERT_NE(dialog, nullptr) << c.name;
    // The first entry is the focus before any Tab, which is why the loop starts at 1.
    std::vector<int> seen { FocusId() };
    for (std::size_t i = 1; i < c.cycle.size(); ++i) {
        Tab();
        // The Tab must be processed before the focus is read, or the previous control would be
        // recorded again.
        Pump(dialog);
        seen.push_back(FocusId());
    }
    EXPECT_EQ(seen, c.cycle) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Templates, ProgramTabTest,
                         ::testing::Values(TabCase { "SETUP", { 121, 122, 107, 124, 125, 104, 105, 1, 2, 103, 121 } },
                                           TabCase { "CHPWD", { 104, 105, 106, 1, 2, 104 } },
                                           TabCase { "CHPWD2", { 105, 106, 1, 2, 105 } },
                                           TabCase { "TYPEPWD", { 107, 1, 2, 107 } }, TabCase { "ABOUT", { 1, 1 } }));

TEST_F(ProgramTemplatesTest, SetupMnemonicsAndArrowsWorkItsButtons)
{
    HWND dialog = Show("SETUP");
    // Gives both radio groups a known choice, so that each later change, and each choice that must
    // stay, can be told apart.
    CheckRadioButton(dialog, 121, 122, 121);
    CheckRadioButton(dialog, 124, 125, 124);
    Alt('R');
    Pump(dialog);
    // The mnemonic of a radio button both moves the focus to it and checks it, and that unchecks
    // its neighbour 121.
    EXPECT_EQ(FocusId(), 122);
    EXPECT_TRUE(Checked(dialog, 122));
    EXPECT_FALSE(Checked(dialog, 121));
    Alt('P');
    Pump(dialog);
    EXPECT_TRUE(Checked(dialog, 104));
    // Puts the focus inside the second group directly, since an arrow key moves from the focused
    // button.
    SetFocus(GetDlgItem(dialog, 124));
    Key(VK_DOWN);
    Pump(dialog);
    EXPECT_EQ(FocusId(), 125);
    EXPECT_TRUE(Checked(dialog, 125));
    EXPECT_FALSE(Checked(dialog, 124));
    EXPECT_TRUE(Checked(dialog, 122)) << "the other group keeps its choice";
    Alt('A');
    Pump(dialog);
    std::vector<int> commands = Commands();
    // Earlier mnemonics may have caused commands as well, so only the latest one is looked at.
    EXPECT_EQ(commands.back(), 103) << "&About is clicked";
}

TEST_F(ProgramTemplatesTest, ChangePasswordLabelsLeadToTheirFields)
{
    HWND dialog = Show("CHPWD");
    Alt('R');
    Pump(dialog);
    // A label cannot take the focus, so its mnemonic passes it to the field that follows.
    EXPECT_EQ(FocusId(), 106);
    Alt('O');
    Pump(dialog);
    EXPECT_EQ(FocusId(), 104);

    HWND second = Show("CHPWD2");
    Alt('O');  // the label is disabled there
    Pump(second);
    // The mnemonic of a disabled label is ignored, so the focus stays on the first field, where
    // the dialog opened.
    EXPECT_EQ(FocusId(), 105);
}

TEST_F(ProgramTemplatesTest, EnterInThePasswordFieldIsOkAndEscIsCancel)
{
    HWND dialog = Show("TYPEPWD");
    Key('S', 's');
    Key(VK_RETURN, '\r');
    Key(VK_ESCAPE, 27);
    Pump(dialog);
    std::vector<int> clicked;
    for (const DialogRecord& record : Records()) {
        // WM_COMMAND also carries the field's own notifications; the high word tells a click from
        // those, and the low word is the control's id.
        if (record.message == WM_COMMAND && HIWORD(record.wParam) == BN_CLICKED)
            clicked.push_back(LOWORD(record.wParam));
    }
    EXPECT_EQ(clicked, (std::vector<int> { IDOK, IDCANCEL })) << "besides the field's EN_CHANGE";
    char typed[64] = {};
    // Length 1 also shows that Enter and Esc went to the dialog and were not typed into the field.
    EXPECT_EQ(GetDlgItemText(dialog, 107, typed, sizeof typed), 1u);
    EXPECT_STREQ(typed, "s");
}

}  // namespace
}  // namespace dialogtest
