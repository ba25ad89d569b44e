// The five dialog templates of the program, control by control.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/resource/ResourceRegistry.h"
#include "platform/text/Font.h"
#include "resources/ProgramResources.h"

namespace {

using platform::DialogTemplate;

struct ExpectedControl {
    // -1 marks controls that share one id, such as the three group boxes of SETUP, so an id does
    // not identify a row; position does.
    int id;
    const char* className;
    int x, y, cx, cy;
    DWORD style;
    const char* text;
    // Stays 0 unless the row ends with a number. An icon static is given either by text, as
    // "ICON1" in ABOUT, or by number, as 32515 in TYPEPWD with an empty text.
    WORD iconNumber = 0;
};

struct ExpectedDialog {
    const char* name;
    int x, y, cx, cy;
    // Bit 0x40 is DS_SETFONT and must agree with fontSize: 0x80C800C0 has it and comes with a
    // font, 0x80C80080 of ABOUT lacks it and comes with size 0.
    DWORD style;
    const char* caption;
    int fontSize;  // 0: no font
    // Null for a dialog without a font, so it may be compared only after fontSize is known to be
    // non-zero.
    const char* fontFace;
    // In template order, because the test pairs controls by index. A control moved within the
    // resource text has to move here as well.
    std::vector<ExpectedControl> controls;
};

// The pieces join into one string without a line break. The two blanks after "protected." are part
// of the expected text and have a test of their own further down.
const char* const promptText =
    "The screen saver you are using is password protected.  You must type in the screen saver password to "
    "turn off the screen saver.";

// One dialog a line, then its controls, one a line.
// clang-format off
std::vector<ExpectedDialog> ExpectedDialogs()
{
    // Columns follow the field order of the two structs above: position and size in dialog units,
    // then style, then text. CHPWD and CHPWD2 differ in the old password row: CHPWD has an edit
    // field with id 104, while CHPWD2 has a static with that id, placed last, and style bit
    // 0x08000000 (WS_DISABLED) on both the label and the static.
    return {
        { "SETUP", 20, 40, 204, 91, 0x80C800C0, "Polydra Setup", 8, "Helv",
          {
              { 121, "BUTTON", 12, 20, 35, 10, 0x50030009, "&Fixed:" },
              { 122, "BUTTON", 12, 35, 40, 10, 0x50010009, "&Random" },
              { 107, "COMBOBOX", 50, 19, 30, 72, 0x50210013, "" },
              { 124, "BUTTON", 103, 20, 40, 10, 0x50030009, "&Lines" },
              { 125, "BUTTON", 103, 35, 40, 10, 0x50010009, "&Dots" },
              { 104, "BUTTON", 8, 67, 80, 14, 0x50030003, "&Password Protected" },
              { 105, "BUTTON", 90, 67, 58, 14, 0x50030000, "&Set Password..." },
              { 1, "BUTTON", 159, 8, 40, 14, 0x50010001, "OK" },
              { 2, "BUTTON", 159, 26, 40, 14, 0x50010000, "Cancel" },
              { 103, "BUTTON", 159, 44, 40, 14, 0x50010000, "&About" },
              { -1, "BUTTON", 4, 5, 85, 45, 0x50020007, "Drawing Colour" },
              { -1, "BUTTON", 4, 55, 150, 30, 0x50000007, "Password Options" },
              { -1, "BUTTON", 95, 5, 60, 45, 0x50020007, "Style" },
          } },
        { "CHPWD", 8, 16, 174, 79, 0x80C800C0, "Change Password", 8, "MS Sans Serif",
          {
              { 100, "STATIC", 4, 3, 80, 14, 0x50020000, "&Old Password:" },
              { 104, "EDIT", 84, 3, 80, 14, 0x50810020, "" },
              { 101, "STATIC", 4, 21, 80, 14, 0x50020000, "&New Password:" },
              { 105, "EDIT", 84, 21, 80, 14, 0x50810020, "" },
              { 102, "STATIC", 4, 39, 80, 14, 0x50020000, "&Retype New Password:" },
              { 106, "EDIT", 84, 39, 80, 14, 0x50810020, "" },
              { 1, "BUTTON", 38, 59, 40, 14, 0x50010001, "OK" },
              { 2, "BUTTON", 96, 59, 40, 14, 0x50010000, "Cancel" },
          } },
        { "CHPWD2", 8, 16, 174, 79, 0x80C800C0, "Change Password", 8, "MS Sans Serif",
          {
              { 100, "STATIC", 4, 3, 80, 14, 0x58020000, "&Old Password:" },
              { 101, "STATIC", 4, 21, 80, 14, 0x50020000, "&New Password:" },
              { 105, "EDIT", 84, 21, 80, 14, 0x50810020, "" },
              { 102, "STATIC", 4, 39, 80, 14, 0x50020000, "&Retype New Password:" },
              { 106, "EDIT", 84, 39, 80, 14, 0x50810020, "" },
              { 1, "BUTTON", 38, 59, 40, 14, 0x50010001, "OK" },
              { 2, "BUTTON", 96, 59, 40, 14, 0x50010000, "Cancel" },
              { 104, "STATIC", 84, 3, 80, 14, 0x58020008, "" },
          } },
        { "ABOUT", 90, 70, 144, 102, 0x80C80080, "About Polydra Screen Saver", 0, nullptr,
          {
              { 1, "BUTTON", 47, 78, 52, 15, 0x50010001, "Big Deal!" },
              { 2, "STATIC", 10, 8, 120, 10, 0x50000001, "Polydra Screensaver" },
              { 4, "STATIC", 63, 54, 16, 15, 0x50000003, "ICON1" },
              { 5, "STATIC", 10, 22, 120, 10, 0x50000001, "Written by the Polydra developers" },
              { 6, "STATIC", 8, 36, 120, 10, 0x50000001, "Send notes via the issue tracker" },
          } },
        { "TYPEPWD", 16, 48, 172, 94, 0x80C800C0, "Polydra Screen Saver", 8, "Helv",
          {
              { -1, "STATIC", 31, 3, 140, 40, 0x50020000, promptText },
              { 103, "STATIC", 31, 45, 40, 14, 0x50020000, "Password:" },
              { 107, "EDIT", 71, 45, 80, 14, 0x50810020, "" },
              { 1, "BUTTON", 31, 66, 40, 14, 0x50010001, "OK" },
              { 2, "BUTTON", 111, 66, 40, 14, 0x50010000, "Cancel" },
              { 108, "STATIC", 5, 5, 16, 16, 0x50000003, "", 32515 },
          } },
    };
}
// clang-format on

const DialogTemplate& Dialog(const char* name)
{
    const DialogTemplate* dialog = ProgramResources().FindDialog(platform::ResourceName::FromText(name));
    // An ASSERT cannot be used here, since it returns without a value and this function has to
    // return a reference.
    EXPECT_NE(dialog, nullptr) << name;
    // Stands in for a missing template, so that callers go on to ordinary failed comparisons
    // instead of dereferencing null. It is static because the reference outlives the call.
    static const DialogTemplate none;
    return dialog ? *dialog : none;
}

class ProgramTemplateTest : public testing::TestWithParam<ExpectedDialog> {};

TEST_P(ProgramTemplateTest, MatchesItsTable)
{
    const ExpectedDialog& expected = GetParam();
    const DialogTemplate& dialog = Dialog(expected.name);
    EXPECT_EQ(dialog.name.Text(), expected.name);
    EXPECT_EQ(dialog.x, expected.x);
    EXPECT_EQ(dialog.y, expected.y);
    EXPECT_EQ(dialog.cx, expected.cx);
    EXPECT_EQ(dialog.cy, expected.cy);
    EXPECT_EQ(dialog.style, expected.style);
    EXPECT_EQ(dialog.caption, expected.caption);
    // Fatal on purpose: once it passes, a dialog with a font also has an expected face, so the
    // comparison below does not meet the null fontFace of ABOUT.
    ASSERT_EQ(dialog.font.has_value(), expected.fontSize != 0);
    if (dialog.font) {
        EXPECT_EQ(dialog.font->pointSize, expected.fontSize);
        EXPECT_EQ(dialog.font->faceName, expected.fontFace);
    }
    // Fatal too, because the loop indexes both lists with one counter and a shorter dialog.items
    // would be read past its end.
    ASSERT_EQ(dialog.items.size(), expected.controls.size());
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
        const ExpectedControl& want = expected.controls[i];
        const platform::DialogItemTemplate& item = dialog.items[i];
        // Adds the index and id to each failure message inside the loop; the id alone would be
        // ambiguous for the controls numbered -1.
        SCOPED_TRACE("control " + std::to_string(i) + " (id " + std::to_string(want.id) + ")");
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(item.className, want.className);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.text, want.text);
        EXPECT_EQ(item.iconNumber, want.iconNumber);
    }
}

INSTANTIATE_TEST_SUITE_P(AllFive, ProgramTemplateTest, testing::ValuesIn(ExpectedDialogs()),
                         [](const testing::TestParamInfo<ExpectedDialog>& test) {
                             // Names each case after its dialog, as in
                             // AllFive/ProgramTemplateTest.MatchesItsTable/CHPWD2. Test names must
                             // be unique and hold just letters, digits and underscores, which the
                             // five names do.
                             return std::string(test.param.name);
                         });

// The table test looks up the names it knows, so an additional template would pass it unnoticed.
// This one walks the whole set and also fixes its order.
TEST(ProgramTemplates, AreExactlyTheFive)
{
    std::vector<std::string> names;
    for (const DialogTemplate& dialog : ProgramResources().Dialogs()) {
        names.push_back(dialog.name.Describe());
    }
    EXPECT_EQ(names, (std::vector<std::string> { "SETUP", "CHPWD", "CHPWD2", "ABOUT", "TYPEPWD" }));
}

TEST(ProgramTemplates, PromptTextHasTwoBlanksAfterTheFirstSentence)
{
    const std::string& text = Dialog("TYPEPWD").items.at(0).text;
    // The first full stop followed by a blank must be the one before two blanks and "You". Both
    // searches would also agree if neither found anything, so the next line checks that the
    // passage is there.
    EXPECT_EQ(text.find(". "), text.find(".  You"));
    EXPECT_NE(text.find("protected.  You must"), std::string::npos);
}

TEST(ProgramTemplates, AboutBoxUsesTheSystemFont)
{
    const DialogTemplate& about = Dialog("ABOUT");
    // The flag and the font must be absent together: the style promises a font exactly when the
    // template carries one.
    EXPECT_EQ(about.style & DS_SETFONT, 0u);
    EXPECT_FALSE(about.font.has_value());
}

// The About box's credit lines are our own: they must fit their 120 dialog
// units in the system font (average character width 9: 120 * 9 / 4 = 270
// pixels), and name no address.
TEST(ProgramTemplates, AboutCreditLinesFitTheirControlsAndNameNoAddress)
{
    const platform::Font* systemFont = platform::Font::System();
    ASSERT_NE(systemFont, nullptr);
    // The limit of 270 pixels below is worked out from this width. If the system font changes,
    // this stops the test before it measures against a stale limit.
    ASSERT_EQ(systemFont->AverageCharWidth(), 9);
    // Positions in the template, not ids: indexes 3 and 4 are the controls with ids 5 and 6.
    for (std::size_t index : { 3u, 4u }) {
        const platform::DialogItemTemplate& item = Dialog("ABOUT").items.at(index);
        EXPECT_FALSE(item.text.empty());
        // The other factor of the 270 pixels; a resized control needs a new limit.
        ASSERT_EQ(item.cx, 120) << item.text;
        EXPECT_LE(systemFont->TextWidth(item.text), 270) << item.text;
        EXPECT_EQ(item.text.find('@'), std::string::npos) << item.text;
        EXPECT_EQ(item.text.find("://"), std::string::npos) << item.text;
    }
}

TEST(ProgramTemplates, IconStaticsFindTheirIcons)
{
    InstallProgramResources();
    // The password prompt names the system's exclamation icon, which the program has none of.
    platform::ResourceName exclamation = Dialog("TYPEPWD").items.at(5).IconName();
    EXPECT_EQ(platform::FindProgramIcon(exclamation.AsWinName()), nullptr);
    // Both sides being null would pass as well, so the next line rules that out.
    EXPECT_EQ(platform::FindSystemIcon(exclamation.AsWinName()), platform::FindSystemIcon(IDI_EXCLAMATION));
    EXPECT_NE(platform::FindSystemIcon(exclamation.AsWinName()), nullptr);
    // This static names its icon by text and has iconNumber 0, the opposite of the one in the
    // prompt, so the two cover both forms of IconName().
    platform::ResourceName own = Dialog("ABOUT").items.at(2).IconName();
    EXPECT_EQ(platform::FindProgramIcon(own.AsWinName()), platform::FindProgramIcon("ICON1"));
    EXPECT_NE(platform::FindProgramIcon(own.AsWinName()), nullptr);
    // Takes the set out again, as the registry is shared with the other tests of the process.
    platform::InstallResources(nullptr);
}

}  // namespace
