// The setup dialog and the change-password dialogs, each test a whole scenario
// through the headless runner, with the settings file read afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/win/WinApi.h"
#include "platform/win/WinTypes.h"
#include "platform/window/WindowMetrics.h"
#include "tests/config/StateReport.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/PngReader.h"

namespace {

constexpr int programEnded = 0;

// Reads a key through the profile service. The default text tells an absent key from an empty one:
// a cleared password reads as an empty string, a key that was not written as the default.
std::string Setting(const char* key)
{
    char value[128] = {};
    GetPrivateProfileString("Screen Saver.Polydra", key, "<missing>", value, sizeof value, "CONTROL.INI");
    return value;
}

// Tab order is template order: 121, 122, 107, 124, 125, 104, 105, OK, Cancel, About.
// The dialog opens with the focus on 121.
std::string Tabs(int count)
{
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "key Tab\n";
    return keys;
}
// Seven steps from 121: 122, 107, 124, 125, 104, 105, OK.
const std::string fromStartToOk = Tabs(7);
// For scripts where the focus is on 105, as it is after the change-password dialog closes.
const std::string fromSetPasswordToOk = Tabs(1);

// Run plays a script against the setup dialog and Reports parses what its state commands printed.
// Tests with several runs count the reports from 0 each time, so program.out must hold the last
// run only. The settings file, in contrast, lasts from one run to the next within a test.
class ConfigureModeTest : public ::testing::Test {
protected:
    int Run(const std::string& script) { return program.Run(script, { "/c" }); }
    std::vector<Report> Reports() const { return ParseReports(program.out.str()); }
    // Returns a reference into the report. With a temporary from Reports() the caller must copy
    // the window, or finish with it in the same expression. The report must not be empty.
    static const ReportedWindow& Top(const Report& report) { return report.front(); }

    ProgramRun program;
};

TEST_F(ConfigureModeTest, WithoutASettingsFileTheDefaultsShowAndOkWritesAllFiveKeys)
{
    // The four reports show the setup dialog as opened, the change-password dialog, the setup
    // dialog after Escape, and the focus on OK after one Tab. The final Return presses OK.
    ASSERT_EQ(Run("wait 50\nstate\nkey Alt+S\nstate\nkey Escape\nstate\n" + fromSetPasswordToOk +
                  "state\nkey Return\nwait 50\n"),
              programEnded)
        << program.err.str();
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 4U);
    const ReportedWindow& setup = Top(reports[0]);
    EXPECT_EQ(setup.caption, "Polydra Setup");
    EXPECT_EQ(setup.Control(107)->flags, "sel 8");  // green
    EXPECT_TRUE(setup.Control(122)->Has("checked"));
    EXPECT_TRUE(setup.Control(121)->Has("unchecked"));
    EXPECT_TRUE(setup.Control(124)->Has("checked"));
    EXPECT_TRUE(setup.Control(104)->Has("unchecked"));

    // Control numbers belong to their dialog: 104 is a check box in the setup dialog, but here a
    // frame, or the old password's field once there is a password.
    const ReportedWindow& change = Top(reports[1]);  // no password yet: "CHPWD2"
    EXPECT_EQ(change.caption, "Change Password");
    EXPECT_EQ(change.Control(104)->kind, "frame");
    EXPECT_EQ(change.Focus(), 105);
    EXPECT_EQ(Top(reports[3]).Focus(), IDOK);

    EXPECT_EQ(Setting("Drawing Color"), "65280");
    EXPECT_EQ(Setting("Random Color"), "1");
    EXPECT_EQ(Setting("Style"), "1");
    EXPECT_EQ(Setting("PWProtected"), "0");
    EXPECT_EQ(Setting("Password"), "");
}

struct ColourCase {
    const char* stored;
    const char* selection;
    const char* written;
};

class ColourListTest : public ConfigureModeTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourListTest, AColourIsShownAndWrittenBackUnchanged)
{
    program.WriteSettings(std::string("Drawing Color=") + GetParam().stored + "\n");
    // OK is pressed with the list untouched, so the number written is the one the dialog took from
    // the file.
    ASSERT_EQ(Run("state\n" + fromStartToOk + "key Return\n"), programEnded) << program.err.str();
    EXPECT_EQ(Top(Reports().at(0)).Control(107)->flags, GetParam().selection);
    EXPECT_EQ(Setting("Drawing Color"), GetParam().written);
}

// A number outside the table shows as entry 16 but keeps its value on writing, even -1.
// Hexadecimal comes back as decimal: $FF0000 is 255 * 65536 = 16711680. Text that is no number
// gives the default green.
INSTANTIATE_TEST_SUITE_P(Colours, ColourListTest,
                         ::testing::Values(ColourCase { "1234567", "sel 16", "1234567" },  // no table colour
                                           ColourCase { "-1", "sel 16", "-1" },
                                           ColourCase { "$FF0000", "sel 9", "16711680" },  // blue
                                           ColourCase { "0", "sel 1", "0" },               // black
                                           ColourCase { "garbage", "sel 8", "65280" }));

// The list's shown entry is painted in its colour; with the focus on the
// list, a dotted focus frame is drawn two pixels inside the entry.
TEST_F(ConfigureModeTest, TheShownColourEntryIsPaintedAndFramedWhenFocused)
{
    const std::string unfocused = program.profile.File("unfocused.png").string();
    const std::string focused = program.profile.File("focused.png").string();
    program.WriteSettings("Drawing Color=$FF0000\n");  // blue
    // The first picture has the focus on 121; two Tabs move it to the list, 107, for the second.
    ASSERT_EQ(Run("state\nsnap " + unfocused + "\n" + Tabs(2) + "snap " + focused + "\nkey Escape\n"), programEnded)
        << program.err.str();
    const ReportedControl list = *Top(Reports().at(0)).Control(107);
    platform::PngImage before = platform::ReadPng(unfocused);
    platform::PngImage after = platform::ReadPng(focused);
    ASSERT_TRUE(before.surface && after.surface) << before.error << after.error;
    // A Pixel has blue in its low byte, whereas the COLORREF in the settings has it in bits 16 to
    // 23.
    constexpr platform::Pixel blue = 0x0000FF;

    // The blue pixels within the list fill one rectangle.
    int left = list.right, top = list.bottom, right = list.left, bottom = list.top, count = 0;
    // The box starts inside out, left at the list's right edge and so on, so the first blue pixel
    // sets all four sides. Right and bottom lie one past the last blue pixel.
    for (int y = list.top; y < list.bottom; ++y)
        for (int x = list.left; x < list.right; ++x)
            if (before.surface->At(x, y) == blue) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
                ++count;
            }
    ASSERT_GT(count, 0) << "the shown entry is not painted";
    // As many blue pixels as the box has room for means that it has no gaps, so below a pixel that
    // is not blue must have changed.
    EXPECT_EQ(count, (right - left) * (bottom - top));
    EXPECT_GE(right - left, 20);
    EXPECT_GE(bottom - top, 10);

    // Focused: every pixel changed lies on the frame, and about half of the frame's pixels changed.
    int framePixels = 0, changedOnFrame = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            bool inside = x >= left + 2 && x < right - 2 && y >= top + 2 && y < bottom - 2;
            // The frame is one pixel wide. Since right is exclusive, the column two pixels in from
            // it is right - 3: for left = 10 and right = 50 the frame's sides are at 12 and 47.
            bool onFrame = inside && (x == left + 2 || x == right - 3 || y == top + 2 || y == bottom - 3);
            bool changed = after.surface->At(x, y) != blue;
            framePixels += onFrame;
            changedOnFrame += onFrame && changed;
            EXPECT_FALSE(changed && !onFrame) << x << "," << y;
        }
    // At least a third of the frame must have changed: of 100 frame pixels, 34 are enough and 33
    // are not.
    EXPECT_GE(changedOnFrame * 3, framePixels) << "no focus frame";
}

TEST_F(ConfigureModeTest, TheColourListOpensAndTheKeysChooseAnEntry)
{
    // Two Tabs reach the list, which starts at entry 8, the default green; Down moves to 9, blue.
    // The first Return only closes the list, as the report after it still shows the setup dialog.
    // Five more Tabs reach OK.
    ASSERT_EQ(Run(Tabs(2) + "key Alt+Down\nkey Down\nkey Return\nstate\n" + Tabs(5) + "key Return\n"), programEnded)
        << program.err.str();
    EXPECT_EQ(Top(Reports().at(0)).Control(107)->flags, "sel 9 focus");
    EXPECT_EQ(Setting("Drawing Color"), "16711680");
}

// The change-password dialog gives the focus back to the button that opened
// it, pressed with the mouse or with its mnemonic alike: Return opens the
// dialog again instead of pressing OK.
TEST_F(ConfigureModeTest, AfterTheChangePasswordDialogReturnOpensItAgain)
{
    // This run serves only to learn where button 105 is on the screen.
    ASSERT_EQ(Run("state\nkey Escape\n"), programEnded);
    const std::string clickSetPassword = Top(Reports().at(0)).Control(105)->Click();

    for (const std::string& open : { std::string("key Alt+S\n"), clickSetPassword }) {
        // Escape closes the password dialog, and the Return after the first report must open it
        // again. Had Return pressed OK instead, the setup dialog would have ended and the second
        // report would be absent.
        ASSERT_EQ(Run(open + "key Escape\nstate\nkey Return\nstate\nkey Escape\nkey Escape\n"), programEnded)
            << program.err.str() << open;
        std::vector<Report> reports = Reports();
        ASSERT_GE(reports.size(), 1U) << open;
        EXPECT_EQ(Top(reports[0]).caption, "Polydra Setup") << open;
        EXPECT_EQ(Top(reports[0]).Focus(), 105) << open;
        ASSERT_EQ(reports.size(), 2U) << "the setup dialog ended on Return after " << open;
        EXPECT_EQ(Top(reports[1]).caption, "Change Password") << open;
        // There is no settings file at the start and OK writes Style, so the key's absence shows
        // that OK was not pressed.
        EXPECT_EQ(Setting("Style"), "<missing>") << "OK was pressed after " << open;
    }
}

TEST_F(ConfigureModeTest, CancelEscapeAndCloseWriteNothingEvenAfterAPasswordChange)
{
    const std::string original = "; kept as it is\n[Screen Saver.Polydra]\nStyle=0\nPassword=\n";
    // With the empty password in the file the dialog asks only for the new one and its repetition,
    // hence two entries.
    const std::string setPassword = "key Alt+S\ntype secret\nkey Tab\ntype secret\nkey Return\n";
    ASSERT_EQ(Run("state\nkey Escape\n"), programEnded);
    const ReportedWindow setup = Top(Reports().at(0));
    // The close box is given relative to the window, so the window's corner is added to its centre
    // to get the screen position to click.
    platform::Rect box = platform::FrameMetrics::For(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, false)
                             .CloseBox(setup.right - setup.left);
    std::string clickClose = "click " + std::to_string(setup.left + (box.left + box.right) / 2) + " " +
                             std::to_string(setup.top + (box.top + box.bottom) / 2) + "\n";

    for (const std::string& closing :
         { std::string("key Escape\n"), fromSetPasswordToOk + "key Tab\nkey Return\n", clickClose }) {
        // Written afresh for each way of closing, so that one case cannot hide a change made by
        // another.
        std::ofstream(program.profile.File("CONTROL.INI"), std::ios::binary | std::ios::trunc) << original;
        ASSERT_EQ(Run(setPassword + closing), programEnded) << program.err.str() << closing;
        // The whole file is compared, comment line included. The accepted password must stay in
        // the dialog's memory until OK.
        EXPECT_EQ(program.Settings(), original) << closing;
    }
}

// The first run sets "secret" and changes it to "better" before anything is saved, so the second
// dialog has to check the old password against the one held in memory. Alt+P then ticks the
// protection box, 104, and two Tabs lead over 105 to OK. The second run starts from the saved
// "better".
TEST_F(ConfigureModeTest, ThePasswordIsSetChangedAndCleared)
{
    // A file that others may read: once it holds the password it is for its owner alone.
    program.WriteSettings("Style=1\n");
    std::filesystem::permissions(program.profile.File("CONTROL.INI"), std::filesystem::perms(0644));

    // Set in "CHPWD2"; the next "Set Password..." opens "CHPWD" and needs the old one.
    ASSERT_EQ(Run("key Alt+S\ntype secret\nkey Tab\ntype secret\nkey Return\nkey Alt+S\nstate\n"
                  "type secret\nkey Tab\ntype better\nkey Tab\ntype better\nkey Return\n" +
                  std::string("key Alt+P\n") + Tabs(2) + "key Return\n"),
              programEnded)
        << program.err.str();
    const ReportedWindow change = Top(Reports().at(0));
    EXPECT_EQ(change.Control(104)->kind, "password");
    EXPECT_EQ(change.Focus(), 104);
    EXPECT_EQ(Setting("Password"), Scrambled("better"));
    EXPECT_EQ(Setting("PWProtected"), "1");
    // The mode was 0644 before the run, so the narrowing must come from saving the settings.
    EXPECT_EQ(std::filesystem::status(program.profile.File("CONTROL.INI")).permissions(), std::filesystem::perms(0600));

    // Old password right, new and retype both empty: back to no password.
    ASSERT_EQ(Run("key Alt+S\ntype better\nkey Return\nkey Alt+S\nstate\nkey Escape\n" + fromSetPasswordToOk +
                  "key Return\n"),
              programEnded)
        << program.err.str();
    // The password was cleared in the dialog but not yet saved, and the form without the old
    // password's field appears already.
    EXPECT_EQ(Top(Reports().at(0)).Control(104)->kind, "frame");
    EXPECT_EQ(Setting("Password"), "");
}

struct MistakeCase {
    const char* name;
    const char* oldPassword;
    const char* newPassword;
    const char* retyped;
    // Also decides which message must be absent: 104 stands for a wrong old password, 105 for new
    // ones that differ.
    int focus;
    const char* message;  // how the shown message ends
};

// The texts message boxes drew, as the GDI log has them.
std::string DrawnTexts(const std::vector<std::string>& log)
{
    std::string texts;
    // Takes the lines that begin with "TextOut ". A phrase split over two such lines would not be
    // found, because a line end is put between them.
    for (const std::string& line : log)
        if (line.rfind("TextOut ", 0) == 0) texts += line + "\n";
    return texts;
}

class PasswordMistakeTest : public ConfigureModeTest, public ::testing::WithParamInterface<MistakeCase> {};

// The retyped password is checked first; the old one only when the new ones agree.
TEST_P(PasswordMistakeTest, OneMessageAndTheFocusOnTheFieldConcerned)
{
    const MistakeCase& c = GetParam();
    program.WriteSettings("Password=" + Scrambled("secret") + "\n");
    // The first Return brings up the message box, seen in the first report; the second closes it,
    // and the next report shows the dialog again. Two Escapes then end both dialogs without
    // saving.
    ASSERT_EQ(Run(std::string("key Alt+S\ntype ") + c.oldPassword + "\nkey Tab\ntype " + c.newPassword +
                  "\nkey Tab\ntype " + c.retyped + "\nkey Return\nstate\nkey Return\nstate\nkey Escape\nkey Escape\n"),
              programEnded)
        << program.err.str();
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(Top(reports[0]).caption, "Change Password");  // the message box, over the dialog
    EXPECT_EQ(reports[0].at(1).caption, "Change Password");
    // The message box, the password dialog and the setup dialog.
    EXPECT_EQ(reports[0].size(), 3U);
    const ReportedWindow& dialog = Top(reports[1]);
    EXPECT_EQ(dialog.Focus(), c.focus);
    EXPECT_EQ(dialog.Control(104)->text, std::string(std::strlen(c.oldPassword), '*'));  // texts kept
    EXPECT_EQ(dialog.Control(106)->text, std::string(std::strlen(c.retyped), '*'));
    EXPECT_EQ(Setting("Password"), Scrambled("secret"));
    std::string texts = DrawnTexts(program.LogLines());
    EXPECT_NE(texts.find(c.message), std::string::npos) << texts;
    // The other message must not have been drawn at any time. This settles the "Both" case, where
    // both mistakes are made and only the mismatch may be named.
    EXPECT_EQ(texts.find(c.focus == 104 ? "do not match." : "is not correct."), std::string::npos) << texts;
}

// In the last row the new passwords share their first eight characters, "saturnin", and differ in
// the ninth, so a comparison limited to eight would take them as equal.
INSTANTIATE_TEST_SUITE_P(Mistakes, PasswordMistakeTest,
                         ::testing::Values(MistakeCase { "WrongOld", "wrong", "new", "new", 104, "is not correct." },
                                           MistakeCase { "NewDiffer", "secret", "new", "other", 105, "do not match." },
                                           MistakeCase { "Both", "wrong", "new", "other", 105, "do not match." },
                                           MistakeCase { "NewDifferPastEight", "secret", "saturnine42", "saturninX42",
                                                         105, "do not match." }),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ConfigureModeTest, TheAboutBoxClosesFourWays)
{
    // A first run to get the box's position, from which the click on its close box is worked out.
    ASSERT_EQ(Run("key Alt+A\nstate\nkey Escape\nkey Escape\n"), programEnded);
    const ReportedWindow about = Top(Reports().at(0));
    platform::Rect box = platform::FrameMetrics::For(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, false)
                             .CloseBox(about.right - about.left);
    std::string clickClose = "click " + std::to_string(about.left + (box.left + box.right) / 2) + " " +
                             std::to_string(about.top + (box.top + box.bottom) / 2) + "\n";
    // "Big Deal!" has the focus: Space presses it, Enter is the default button.
    for (const std::string& closing :
         { std::string("key Return\n"), std::string("key Escape\n"), std::string("key Space\n"), clickClose }) {
        // The second report must show the setup dialog again: closing the box ends the box alone,
        // and the last Escape ends the program.
        ASSERT_EQ(Run("key Alt+A\nstate\n" + closing + "state\nkey Escape\n"), programEnded) << closing;
        std::vector<Report> reports = Reports();
        ASSERT_EQ(reports.size(), 2U);
        EXPECT_EQ(Top(reports[0]).caption, "About Polydra Screen Saver");
        EXPECT_EQ(Top(reports[0]).Control(1)->text, "Big Deal!");
        EXPECT_EQ(Top(reports[1]).caption, "Polydra Setup");
    }
}

TEST_F(ConfigureModeTest, AFailedWriteIsReportedAndTheDialogStaysOpen)
{
    const std::string original = "[Screen Saver.Polydra]\nStyle=0\n";
    std::ofstream(program.profile.File("CONTROL.INI"), std::ios::binary) << original;
    std::filesystem::permissions(program.profile.File("CONTROL.INI"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // The first Return presses OK and the write fails on the read-only file. The second dismisses
    // the message, after which the dialog must still be there for the last report.
    ASSERT_EQ(Run(fromStartToOk + "key Return\nstate\nkey Return\nstate\nkey Escape\n"), programEnded)
        << program.err.str();
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(Top(reports[0]).caption, "Polydra Setup");   // the message box
    EXPECT_EQ(reports[0].at(1).caption, "Polydra Setup");  // the dialog behind it
    // A modal message box disables the window that owns it.
    EXPECT_TRUE(reports[0].at(1).flags.find("disabled") != std::string::npos);
    // Style=0 in the file selects 125, while the default is 124, so this also shows that the
    // dialog did not fall back to the defaults.
    EXPECT_TRUE(Top(reports[1]).Control(125)->Has("checked")) << "the user's choices stay";
    std::filesystem::permissions(program.profile.File("CONTROL.INI"), std::filesystem::perms::owner_all);
    EXPECT_EQ(program.Settings(), original);
}

}  // namespace
