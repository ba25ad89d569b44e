// The resource text format: what it accepts, and a bad line reported by number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/resource/ResourceTextParser.h"
#include "resources/EmbeddedText.h"

namespace {

using platform::ParseResourceText;
using platform::ResourceName;
using platform::ResourceParseResult;

TEST(ResourceTextParser, ReadsCommentsEscapesNumbersAndAnyLineEnd)
{
    // Packs the lenient side of the format into one text: CRLF ends, indented lines, keywords in
    // any case, decimal, hex and negative numbers, escapes, a '#' that is text inside quotes and a
    // comment outside them, and a last line without a line break. Style 0X40 is needed because a
    // FONT clause is accepted only together with DS_SETFONT.
    ResourceParseResult parsed = ParseResourceText("# a comment\r\n"
                                                   "\r\n"
                                                   "  dialog \"Two Words\" -3 0x10 100 50 0X40 \"say \\\"hi\\\" \\\\ # "
                                                   "not a comment\" font 10 \"Face\" # comment\r\n"
                                                   "  Control -1 static 1 2 3 4 0x50000003 32515\r\n"
                                                   "CONTROL 65535 button 0 0 0 0 4294967295 \"\"\r\n"
                                                   "end\r\n"
                                                   "ICON 7 2 2\r\n"
                                                   "  0f  \r\n"
                                                   "# comment inside the art\r\n"
                                                   "\r\n"
                                                   "  .E\r\n"
                                                   "END");
    ASSERT_TRUE(parsed.Ok()) << parsed.error->Describe();

    const platform::DialogTemplate* dialog = parsed.resources.FindDialog(ResourceName::FromText("two words"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->x, -3);
    EXPECT_EQ(dialog->y, 16);
    EXPECT_EQ(dialog->style, 0x40u);
    EXPECT_EQ(dialog->caption, "say \"hi\" \\ # not a comment");
    ASSERT_TRUE(dialog->font.has_value());
    EXPECT_EQ(dialog->font->pointSize, 10);
    EXPECT_EQ(dialog->font->faceName, "Face");
    ASSERT_EQ(dialog->items.size(), 2u);
    // -1 and 65535, the two ends of what this test tries for an id, are kept as written and not
    // folded into each other, although both have the same low 16 bits.
    EXPECT_EQ(dialog->items[0].id, -1);
    EXPECT_EQ(dialog->items[0].className, "STATIC");
    // The last field was a bare number, not a quoted string, so it is the number of an icon. This
    // is allowed because the control is a static whose style ends in 3, SS_ICON.
    EXPECT_EQ(dialog->items[0].iconNumber, 32515);
    EXPECT_TRUE(dialog->items[0].IconName() == ResourceName::FromNumber(32515));
    EXPECT_EQ(dialog->items[1].id, 65535);
    // 4294967295 is the largest 32-bit value; it must be neither cut nor refused.
    EXPECT_EQ(dialog->items[1].style, 0xFFFFFFFFu);

    const platform::IconImage* icon = parsed.resources.FindIcon(ResourceName::FromNumber(7));
    ASSERT_NE(icon, nullptr);
    // Row by row from the top: '0' is opaque black, 'f' opaque white, '.' fully transparent and
    // 'E' 0xFF00FFFF. Blanks around a row, the comment and the empty line between the rows add no
    // pixels, otherwise the 2 by 2 size would not match.
    EXPECT_EQ(icon->argb, (std::vector<std::uint32_t> { 0xFF000000, 0xFFFFFFFF, 0x00000000, 0xFF00FFFF }));
}

TEST(ResourceTextParser, EmptyTextGivesAnEmptySet)
{
    // A text without resources is valid, so the set is empty and there is no error.
    ResourceParseResult parsed = ParseResourceText("");
    EXPECT_TRUE(parsed.Ok());
    EXPECT_TRUE(parsed.resources.Dialogs().empty());
}

struct MalformedCase {
    // Becomes the test's name once other characters are replaced by underscores, so two entries
    // must not differ in punctuation alone.
    const char* what;
    const char* text;
    // Counted from 1. A block without END is reported at its opening line, a duplicate at the END
    // of the second block, missing pixel rows at END and a surplus row at that row itself.
    int line;
    const char* message;  // a part of the error message
};

constexpr const char* okDialog = "DIALOG D 0 0 10 10 0 \"c\"\n";

// Columns in the messages count from 1 and include leading blanks: in "  .G." the 'G' is at column
// 4, and the open quote after "DIALOG D 0 0 10 10 0 " is at column 22. Inside an icon a CONTROL
// line is read as art, and its length is checked before its characters, hence "a row of 31
// pixels". Numbers are tried just past their limits: 65536 for an id, 257 for a width, 0x100000000
// for a style, and 32 for a hot spot in 32 pixels.
const MalformedCase malformedCases[] = {
    { "unknown keyword", "DIALOGUE D 0 0 10 10 0 \"c\"", 1, "unknown keyword \"DIALOGUE\"" },
    { "keyword in quotes", "\"DIALOG\" D 0 0 10 10 0 \"c\"", 1, "unknown keyword" },
    { "bad number", "# x\nDIALOG D 0 0 1O 10 0 \"c\"\nEND", 2, "bad number \"1O\" for cx" },
    { "bad hex number", "DIALOG D 0 0 10 10 0xZ0 \"c\"\nEND", 1, "bad number \"0xZ0\" for style" },
    { "bare hex prefix", "DIALOG D 0 0 10 10 0x \"c\"\nEND", 1, "bad number" },
    { "number too large", "DIALOG D 0 0 10 10 0x100000000 \"c\"\nEND", 1, "style 0x100000000 is outside" },
    { "digits beyond any integer", "DIALOG D 0 0 10 10 99999999999999999999999 \"c\"", 1, "bad number" },
    { "negative size", "DIALOG D 0 0 -1 10 0 \"c\"\nEND", 1, "cx -1 is outside" },
    { "number as a string", "DIALOG D \"0\" 0 10 10 0 \"c\"\nEND", 1, "bad number \"0\" for x" },
    { "resource number 0", "DIALOG 0 0 0 10 10 0 \"c\"\nEND", 1, "resource number 0 is outside" },
    { "unterminated string", "DIALOG D 0 0 10 10 0 \"caption\nEND", 1, "unterminated string starting at column 22" },
    { "string ending in a backslash", "DIALOG D 0 0 10 10 0 \"caption\\", 1, "unterminated string" },
    { "unknown escape", "DIALOG D 0 0 10 10 0 \"a\\nb\"\nEND", 1, "unknown escape \\n" },
    { "string run into a word", "DIALOG D 0 0 10 10 0 \"c\"x\nEND", 1, "blank expected after the string" },
    { "caption not quoted", "DIALOG D 0 0 10 10 0 caption\nEND", 1, "caption must be a quoted string" },
    { "too few arguments", "DIALOG D 0 0 10 10 0", 1, "DIALOG needs" },
    { "font without its face", "DIALOG D 0 0 10 10 0x40 \"c\" FONT 8\nEND", 1, "DIALOG needs" },
    { "DS_SETFONT without font", "DIALOG D 0 0 10 10 0x80C800C0 \"c\"\nEND", 1, "DS_SETFONT (0x40) but no FONT" },
    { "font without DS_SETFONT", "DIALOG D 0 0 10 10 0 \"c\" FONT 8 \"Helv\"\nEND", 1, "lacks DS_SETFONT" },
    { "font size 0", "DIALOG D 0 0 10 10 0x40 \"c\" FONT 0 \"Helv\"\nEND", 1, "font size 0 is outside" },
    { "control outside a dialog", "CONTROL 1 BUTTON 0 0 10 10 0 \"OK\"", 1, "CONTROL outside a DIALOG" },
    { "control after END", "DIALOG D 0 0 10 10 0 \"c\"\nEND\nCONTROL 1 BUTTON 0 0 10 10 0 \"OK\"", 3,
      "CONTROL outside a DIALOG" },
    { "control inside an icon", "ICON I 1 1\nCONTROL 1 BUTTON 0 0 1 1 0 \"OK\"\nEND", 2,
      "a row of 31 pixels, 1 expected" },
    { "unknown control class", "DIALOG D 0 0 10 10 0 \"c\"\nCONTROL 1 LISTBOX 0 0 10 10 0 \"\"\nEND", 2,
      "unknown control class \"LISTBOX\"" },
    { "control without text", "DIALOG D 0 0 10 10 0 \"c\"\nCONTROL 1 BUTTON 0 0 10 10 0\nEND", 2, "CONTROL needs" },
    { "icon number on a button", "DIALOG D 0 0 10 10 0 \"c\"\nCONTROL 1 BUTTON 0 0 10 10 3 32515\nEND", 2,
      "a number names the icon of an SS_ICON static only" },
    { "icon number on a text static", "DIALOG D 0 0 10 10 0 \"c\"\nCONTROL 1 STATIC 0 0 10 10 0 5\nEND", 2,
      "SS_ICON static only" },
    { "control id too large", "DIALOG D 0 0 10 10 0 \"c\"\nCONTROL 65536 BUTTON 0 0 10 10 0 \"\"\nEND", 2,
      "control id 65536 is outside" },
    { "dialog without END", "DIALOG D 0 0 10 10 0 \"c\"\nCONTROL 1 BUTTON 0 0 10 10 0 \"OK\"\n", 1,
      "DIALOG without END" },
    { "dialog inside a dialog", "DIALOG D 0 0 10 10 0 \"c\"\nDIALOG E 0 0 10 10 0 \"c\"\nEND\nEND", 2,
      "DIALOG inside the DIALOG of line 1" },
    { "END alone", "# nothing open\nEND", 2, "END without DIALOG, CURSOR or ICON" },
    { "END with more", "DIALOG D 0 0 10 10 0 \"c\"\nEND D", 2, "END takes nothing after it" },
    { "dialog defined twice", "DIALOG Setup 0 0 10 10 0 \"c\"\nEND\nDIALOG SETUP 0 0 10 10 0 \"c\"\nEND", 4,
      "DIALOG SETUP is defined twice" },
    { "cursor defined twice", "CURSOR C 1 1 0 0\n.\nEND\nCURSOR c 1 1 0 0\n.\nEND", 6, "CURSOR c is defined twice" },
    { "icon row too short", "ICON I 3 2\n...\n..\nEND", 3, "a row of 2 pixels, 3 expected" },
    { "icon rows missing", "ICON I 3 2\n...\nEND", 3, "1 rows of pixels, 2 expected" },
    { "icon rows too many", "ICON I 1 1\n.\n.\nEND", 3, "more than 1 rows of pixels" },
    { "icon bad pixel", "ICON I 3 1\n  .G.\nEND", 2, "character 'G' at column 4" },
    { "icon row with a blank", "ICON I 3 1\n. .\nEND", 2, "character ' ' at column 2" },
    { "icon without END", "# x\nICON I 1 1\n.\n", 2, "ICON without END" },
    { "icon too large", "ICON I 257 1", 1, "width 257 is outside" },
    { "icon of no height", "ICON I 1 0", 1, "height 0 is outside" },
    { "cursor in colour", "CURSOR C 2 1 0 0\n0A\nEND", 2, "character 'A' at column 2 is not '.', '0' or 'F'" },
    { "cursor hot spot outside", "CURSOR C 32 32 32 0", 1, "hot spot x 32 is outside 0 to 31" },
    { "cursor without hot spot", "CURSOR C 32 32", 1, "CURSOR needs" },
    { "empty quoted name", "ICON \"\" 1 1\n.\nEND", 1, "an empty name" },
};

class MalformedResourceTextTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedResourceTextTest, ReportsTheLineAndWhatIsWrong)
{
    const MalformedCase& c = GetParam();
    ResourceParseResult parsed = ParseResourceText(c.text);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.error->line, c.line) << parsed.error->Describe();
    // Looks for a part of the message, so its wording around that part may change without touching
    // the table.
    EXPECT_NE(parsed.error->message.find(c.message), std::string::npos) << parsed.error->Describe();
    EXPECT_EQ(parsed.error->Describe().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
    EXPECT_TRUE(parsed.resources.Dialogs().empty());
    // The icon cases name their icon I, so this is the same check for icons.
    EXPECT_EQ(parsed.resources.FindIcon(ResourceName::FromText("I")), nullptr);
}

// Each entry becomes a test of its own, so one failing case does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedResourceTextTest, testing::ValuesIn(malformedCases),
                         [](const testing::TestParamInfo<MalformedCase>& test) {
                             std::string name;
                             for (const char* p = test.param.what; *p; ++p) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char may hold. "DS_SETFONT without font"
                                 // becomes DS_SETFONT_without_font.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// One of each construct, small enough to damage at every position.
constexpr const char* everyConstruct = "# comment\n"
                                       "DIALOG A 1 -2 0x10 20 0x80C800C0 \"c \\\"q\\\"\" FONT 8 \"Helv\"\n"
                                       "CONTROL -1 STATIC 5 5 16 16 0x50000003 32515\n"
                                       "CONTROL 7 BUTTON 1 2 3 4 0x50010001 \"&OK\" # comment\n"
                                       "END\n"
                                       "DIALOG 9 0 0 1 1 0 \"\"\n"
                                       "END\n"
                                       "CURSOR C 3 2 1 1\n"
                                       "0F.\n"
                                       " ... \n"
                                       "END\n"
                                       "ICON I 2 2\n"
                                       "A.\n"
                                       "\n"
                                       "9f\n"
                                       "END\n";

// Accepts either outcome and checks that a failure is well formed. A failed ASSERT leaves this
// function only, so the caller's loop goes on with the next text, and the streamed text shows
// which damage caused it.
void ExpectParsesOrFailsCleanly(const std::string& text)
{
    // One more than the number of line breaks, so a text ending in a break allows for an empty
    // last line: "END\n" counts as 2. This is an upper limit, not the exact line expected.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    ResourceParseResult parsed = ParseResourceText(text);
    if (!parsed.Ok()) {
        ASSERT_GE(parsed.error->line, 1) << text;
        ASSERT_LE(parsed.error->line, lines) << text;
        ASSERT_FALSE(parsed.error->message.empty()) << text;
        ASSERT_TRUE(parsed.resources.Dialogs().empty()) << text;
    }
}

// Every character of the sample replaced by each awkward character in turn,
// and every prefix of the program's own text: each parses, or fails with a
// line inside the text, and never crashes.
TEST(ResourceTextParser, DamagedTextNeverCrashes)
{
    const std::string sample(everyConstruct);
    // The sample must be valid to begin with; otherwise an error in front could keep the damaged
    // places further back from being reached.
    ASSERT_TRUE(ParseResourceText(sample).Ok());
    // Picked for their meaning to the parser: quotes, escapes, comments, blanks, line ends,
    // digits, signs and the hex prefix. '\0' stays inside the text because std::string keeps its
    // length separately, and '\xff' is negative where char is signed.
    const char replacements[] = { '"', '\\', '#', ' ', '\t', '\n', '\r', '\0', 'Z', '9', '-', 'x', '.', '\xff' };
    for (std::size_t at = 0; at < sample.size(); ++at) {
        for (char replacement : replacements) {
            std::string damaged = sample;
            damaged[at] = replacement;
            ExpectParsesOrFailsCleanly(damaged);
            // Inserts the character in front of its own replacement, so the second text has it
            // twice in a row and is one longer: "# comment" with '"' at 0 gives first "\" comment"
            // and then "\"\" comment".
            damaged.insert(at, 1, replacement);
            ExpectParsesOrFailsCleanly(damaged);
        }
    }
    const std::string program(EmbeddedResourceText());
    // Goes through lengths 0, 17, 34 and so on up to the size of the text, so the cuts fall at
    // shifting places within the lines, such as inside a number, a string or a row of pixels.
    for (std::size_t length = 0; length <= program.size(); length += 17) {
        ExpectParsesOrFailsCleanly(program.substr(0, length));
    }
}

TEST(ResourceTextParser, BuiltInTextThatDoesNotParseAbortsWithItsLine)
{
    EXPECT_DEATH(platform::ParseBuiltInResourceText("\n\nDIALOG D 0 0 10 10 0 \"c\"\nEND x\n", "test.resources"),
                 "test\\.resources:4: END takes nothing after it");
}

}  // namespace
