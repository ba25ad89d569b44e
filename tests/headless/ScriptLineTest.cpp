/*
 * Checks how script text becomes commands, first line by line with ParseScriptLine and then as a
 * stream with ScriptReader. A parsed line holds a command, an error or neither, the last for blank
 * lines and comments. The Describe functions turn a command into short text, so the tables can
 * hold plain strings as expected results. The reader tests add what a single line cannot show:
 * line numbers, the end of the input and how far the stream has been read.
 */
#include "platform/headless/ScriptCommand.h"
#include "platform/headless/ScriptReader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

// The right and bottom edges lie outside: 639,479 is the last valid position, and 640,0 is
// refused.
const Rect screen { 0, 0, 640, 480 };

// Joins several lambdas into one object. The using line brings their call operators into one
// overload set, from which std::visit picks by the command's type.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// Gives the key code, the modifiers and the character as numbers: Shift+a becomes "65+shift/65".
// Printing the character as a number keeps control characters and spaces readable in the tables.
std::string Describe(const KeyStroke& k)
{
    std::string text = std::to_string(k.virtualKey);
    if (k.modifiers.shift) text += "+shift";
    if (k.modifiers.ctrl) text += "+ctrl";
    if (k.modifiers.alt) text += "+alt";
    return text + "/" + std::to_string(static_cast<int>(k.character));
}

// A command in a short text form, so that table rows can say what they expect.
std::string Describe(const ScriptCommand& command)
{
    // Indexed by the button's enum value, so the order of the names has to follow that of the
    // enum.
    const char* buttons[] = { "left", "right", "middle" };
    // The visit needs a handler for each kind of command. A new kind without one stops the build
    // here, so it cannot go untested by accident.
    return std::visit(
        Overloaded {
            [](const WaitCommand& c) { return "wait " + std::to_string(c.milliseconds); },
            [](const MoveCommand& c) { return "move " + std::to_string(c.position.x) + " " + std::to_string(c.position.y); },
            [&](const ClickCommand& c) {
                return "click " + std::to_string(c.position.x) + " " + std::to_string(c.position.y) + " " +
                       buttons[static_cast<int>(c.button)];
            },
            [](const KeyCommand& c) { return "key " + Describe(c.stroke); },
            [](const TypeCommand& c) {
                std::string text = "type";
                for (const KeyStroke& k : c.strokes) text.append(" ").append(Describe(k));
                return text;
            },
            [](const SnapCommand& c) { return "snap [" + c.file + "]"; },
            [](const StateCommand&) { return std::string("state"); },
        },
        command);
}

struct GoodLine {
    const char* line;
    const char* expected;  // "" for a line that holds no command
};

class GoodScriptLine : public testing::TestWithParam<GoodLine> {};

TEST_P(GoodScriptLine, ParsesToItsCommand)
{
    ParsedScriptLine parsed = ParseScriptLine(GetParam().line, screen);
    // Checked before the command, so that a refused line fails with the parser's own message.
    ASSERT_EQ(parsed.error, "") << GetParam().line;
    // A line without a command is compared as an empty text, which is how the table writes blank
    // lines and comments.
    EXPECT_EQ(parsed.command ? Describe(*parsed.command) : "", GetParam().expected) << GetParam().line;
}

// One space after "type" separates it from the text, and what follows is typed as it stands: "type
// a" types a space and then 'a', and '#' starts no comment there. A file name loses the blanks
// around it but keeps those inside. A trailing carriage return is dropped, and 4294967295 is the
// largest wait, the top of 32 unsigned bits.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodScriptLine,
    testing::Values(GoodLine { "", "" }, GoodLine { "   \t ", "" }, GoodLine { "# wait 10", "" },
                    GoodLine { "   #indented comment", "" }, GoodLine { "\r", "" }, GoodLine { "wait 0", "wait 0" },
                    GoodLine { "wait 250", "wait 250" }, GoodLine { "  wait\t250 \r", "wait 250" },
                    GoodLine { "wait 4294967295", "wait 4294967295" }, GoodLine { "move 0 0", "move 0 0" },
                    GoodLine { "move 639 479", "move 639 479" }, GoodLine { "click 10 20", "click 10 20 left" },
                    GoodLine { "click 10 20 right", "click 10 20 right" },
                    GoodLine { "click 10 20 middle", "click 10 20 middle" },
                    GoodLine { "key Return", "key 13/13" }, GoodLine { "key Shift+a", "key 65+shift/65" },
                    GoodLine { "type Hi!", "type 72+shift/72 73/105 49+shift/33" },
                    GoodLine { "type  a", "type 32/32 65/97" }, GoodLine { "type a ", "type 65/97 32/32" },
                    GoodLine { "type # x", "type 51+shift/35 32/32 88/120" },
                    GoodLine { "snap out.png", "snap [out.png]" },
                    GoodLine { "snap  my shot.png \r", "snap [my shot.png]" }, GoodLine { "state", "state" },
                    GoodLine { "state  ", "state" }));

struct BadLine {
    const char* line;
    const char* message;  // a part of the error message
};

class BadScriptLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLine, SaysWhatIsWrong)
{
    ParsedScriptLine parsed = ParseScriptLine(GetParam().line, screen);
    // An error and a command exclude each other, so a caller cannot run half of a bad line.
    EXPECT_FALSE(parsed.command) << GetParam().line;
    EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos)
        << GetParam().line << " gave: " << parsed.error;
}

// Command and button names must be in lower case, unlike key names. Extra words are refused and
// not skipped, as in "wait 10 20". The wait of 4294967296 is one above the limit and must not wrap
// round to 0. For text outside printable ASCII the message names the first byte that cannot be
// typed, 0xC3 in the last word of that row.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLine,
    testing::Values(BadLine { "jump 1", "unknown command 'jump'" }, BadLine { "Wait 10", "unknown command 'Wait'" },
                    BadLine { "wait", "wait: expected" }, BadLine { "wait -1", "wait: expected" },
                    BadLine { "wait 1.5", "wait: expected" }, BadLine { "wait 10 20", "wait: expected" },
                    BadLine { "wait 4294967296", "wait: expected" }, BadLine { "move 1", "move: expected X Y" },
                    BadLine { "move a b", "move: expected whole numbers" },
                    BadLine { "move 640 0", "position 640,0 is outside the 640x480 screen" },
                    BadLine { "move 0 -1", "outside" }, BadLine { "click 1", "click: expected X Y" },
                    BadLine { "click 1 2 double", "unknown button 'double'" },
                    BadLine { "click 1 2 Left", "unknown button 'Left'" },
                    BadLine { "click 1 480", "outside" }, BadLine { "key", "key: expected one key name" },
                    BadLine { "key a b", "key: expected one key name" }, BadLine { "key Foo", "unknown key 'Foo'" },
                    BadLine { "key Shift+Shift+a", "unknown key" }, BadLine { "type", "type: expected text" },
                    BadLine { "type ", "type: expected text" }, BadLine { "type a\tb", "character 0x09" },
                    BadLine { "type caf\xC3\xA9", "character 0xC3" }, BadLine { "snap", "snap: expected a file" },
                    BadLine { "snap   ", "snap: expected a file" }, BadLine { "state now", "state: expected nothing" }));

TEST(ScriptReader, SkipsBlankAndCommentLinesAndCountsThem)
{
    std::istringstream input("# start\n\nwait 5\n   \nstate\n# end\n");
    ScriptReader reader(input, screen);
    ScriptStep first = reader.Next();
    ASSERT_EQ(first.kind, ScriptStep::Kind::Command);
    EXPECT_EQ(Describe(first.command), "wait 5");
    // Skipped lines count too: the comment and the blank line before it make "wait 5" the third
    // line.
    EXPECT_EQ(first.line, 3);
    ScriptStep second = reader.Next();
    EXPECT_EQ(Describe(second.command), "state");
    EXPECT_EQ(second.line, 5);
    EXPECT_EQ(reader.Next().kind, ScriptStep::Kind::End);
    // Asking again after the end gives the end again, so a caller may do so freely.
    EXPECT_EQ(reader.Next().kind, ScriptStep::Kind::End);
}

TEST(ScriptReader, ReportsTheNumberOfABadLine)
{
    // With CRLF line ends, the second line holds a lone carriage return and counts as blank. The
    // error text for the third must not carry the carriage return along.
    std::istringstream input("wait 5\r\n\r\nmove 1\r\nwait 6\r\n");
    ScriptReader reader(input, screen);
    EXPECT_EQ(reader.Next().kind, ScriptStep::Kind::Command);
    ScriptStep bad = reader.Next();
    EXPECT_EQ(bad.kind, ScriptStep::Kind::Error);
    EXPECT_EQ(bad.line, 3);
    EXPECT_EQ(bad.error, "move: expected X Y");
}

// A last line without a line end still counts.
TEST(ScriptReader, ReadsALastLineWithoutLineEnd)
{
    std::istringstream input("wait 1\nstate");
    ScriptReader reader(input, screen);
    reader.Next();
    ScriptStep last = reader.Next();
    ASSERT_EQ(last.kind, ScriptStep::Kind::Command);
    EXPECT_EQ(Describe(last.command), "state");
    EXPECT_EQ(last.line, 2);
}

TEST(ScriptReader, ReadsNoFurtherThanTheCommandAskedFor)
{
    std::istringstream input("# one\nwait 1\nwait 2\n");
    ScriptReader reader(input, screen);
    reader.Next();
    // "# one" and "wait 1" take 6 and 7 bytes with their line ends, 13 together. The stream stands
    // right before "wait 2", so the reader has not fetched a line ahead of the command asked for.
    EXPECT_EQ(input.tellg(), std::streampos(13));
}

}  // namespace
}  // namespace platform
