/*
 * Checks how script text becomes commands and keystrokes, at three levels: single lines through
 * ParseScriptLine, whole streams through ScriptReader, and key names and characters through
 * ParseKeyName and KeyForCharacter. The tables of good lines compare a command by the text that
 * Describe makes of it, so one string covers both the kind of command and its fields. Bad lines
 * are matched on a part of their message. The line and reader tests judge positions against one
 * shared 640x480 screen.
 */
#include "platform/headless/ScriptReader.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>

#include "platform/win/WinTypes.h"

namespace platform {
namespace {

// The right and bottom edges are outside: 639,479 is accepted below, while 640,0 and 1,480 are
// refused.
const Rect screen { 0, 0, 640, 480 };

// Joins the call operators of several lambdas in one object, so that std::visit picks the lambda
// by the type the variant holds. There is no deduction guide: the template arguments come from
// C++20 aggregate deduction. Without a catch-all lambda, a new command type does not compile until
// Describe handles it.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// Puts the modifiers in the fixed order shift, ctrl, alt, which expected strings have to follow.
// The character comes last as a number, so that control characters and 0 stay readable: Shift+a
// gives "65+shift/65" and Return gives "13/13".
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
    // Indexed by the number of the button's enumerator, so this order has to follow the enum: left
    // 0, right 1, middle 2.
    const char* buttons[] = { "left", "right", "middle" };
    // std::visit needs the same return type from each lambda. That is why the one for StateCommand
    // builds a std::string: a bare literal would return a const char* and not compile.
    return std::visit(Overloaded {
                          [](const WaitCommand& c) { return "wait " + std::to_string(c.milliseconds); },
                          [](const MoveCommand& c) {
                              return "move " + std::to_string(c.position.x) + " " + std::to_string(c.position.y);
                          },
                          [&](const ClickCommand& c) {
                              return "click " + std::to_string(c.position.x) + " " + std::to_string(c.position.y) +
                                     " " + buttons[static_cast<int>(c.button)];
                          },
                          [](const KeyCommand& c) { return "key " + Describe(c.stroke); },
                          [](const TypeCommand& c) {
                              std::string text = "type";
                              // Each stroke gets a space before it, so "Hi!" becomes "type
                              // 72+shift/72 73/105 49+shift/33".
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
    // Checked first, since an empty description alone could also come from a refused line. With no
    // error, it means a line that was accepted and holds no command.
    ASSERT_EQ(parsed.error, "") << GetParam().line;
    EXPECT_EQ(parsed.command ? Describe(*parsed.command) : "", GetParam().expected) << GetParam().line;
}

// 4294967295 is the largest 32-bit unsigned number; the bad lines have the next one. A "\r" at the
// end is dropped, so scripts with CRLF line ends work. After "type" one space separates and the
// rest is text: "type  a" types a space and then a, and a # there is typed, not a comment. "snap"
// trims both ends of the file name but keeps the spaces inside it.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodScriptLine,
    testing::Values(
        GoodLine { "", "" }, GoodLine { "   \t ", "" }, GoodLine { "# wait 10", "" },
        GoodLine { "   #indented comment", "" }, GoodLine { "\r", "" }, GoodLine { "wait 0", "wait 0" },
        GoodLine { "wait 250", "wait 250" }, GoodLine { "  wait\t250 \r", "wait 250" },
        GoodLine { "wait 4294967295", "wait 4294967295" }, GoodLine { "move 0 0", "move 0 0" },
        GoodLine { "move 639 479", "move 639 479" }, GoodLine { "click 10 20", "click 10 20 left" },
        GoodLine { "click 10 20 right", "click 10 20 right" }, GoodLine { "click 10 20 middle", "click 10 20 middle" },
        GoodLine { "key Return", "key 13/13" }, GoodLine { "key Shift+a", "key 65+shift/65" },
        GoodLine { "type Hi!", "type 72+shift/72 73/105 49+shift/33" }, GoodLine { "type  a", "type 32/32 65/97" },
        GoodLine { "type a ", "type 65/97 32/32" }, GoodLine { "type # x", "type 51+shift/35 32/32 88/120" },
        GoodLine { "snap out.png", "snap [out.png]" }, GoodLine { "snap  my shot.png \r", "snap [my shot.png]" },
        GoodLine { "state", "state" }, GoodLine { "state  ", "state" }));

struct BadLine {
    const char* line;
    const char* message;  // a part of the error message
};

class BadScriptLine : public testing::TestWithParam<BadLine> {};

// A refused line must leave the command empty and also give a message. Only a part of the message
// is compared, so its wording can grow around that part.
TEST_P(BadScriptLine, SaysWhatIsWrong)
{
    ParsedScriptLine parsed = ParseScriptLine(GetParam().line, screen);
    EXPECT_FALSE(parsed.command) << GetParam().line;
    EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos) << GetParam().line << " gave: " << parsed.error;
}

// Commands and buttons are case-sensitive ("Wait", "Left"), unlike the key names further down.
// "type " has its separator but no text, so it is refused. Characters that cannot be typed are
// named by their byte: the two-byte UTF-8 letter after "caf" is reported by its first byte, 0xC3.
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
                    BadLine { "click 1 2 Left", "unknown button 'Left'" }, BadLine { "click 1 480", "outside" },
                    BadLine { "key", "key: expected one key name" },
                    BadLine { "key a b", "key: expected one key name" }, BadLine { "key Foo", "unknown key 'Foo'" },
                    BadLine { "key Shift+Shift+a", "unknown key" }, BadLine { "type", "type: expected text" },
                    BadLine { "type ", "type: expected text" }, BadLine { "type a\tb", "character 0x09" },
                    BadLine { "type caf\xC3\xA9", "character 0xC3" }, BadLine { "snap", "snap: expected a file" },
                    BadLine { "snap   ", "snap: expected a file" },
                    BadLine { "state now", "state: expected nothing" }));

TEST(ScriptReader, SkipsBlankAndCommentLinesAndCountsThem)
{
    std::istringstream input("# start\n\nwait 5\n   \nstate\n# end\n");
    ScriptReader reader(input, screen);
    ScriptStep first = reader.Next();
    ASSERT_EQ(first.kind, ScriptStep::Kind::Command);
    EXPECT_EQ(Describe(first.command), "wait 5");
    EXPECT_EQ(first.line, 3);
    ScriptStep second = reader.Next();
    EXPECT_EQ(Describe(second.command), "state");
    EXPECT_EQ(second.line, 5);
    EXPECT_EQ(reader.Next().kind, ScriptStep::Kind::End);
    // Asking again after the end gives End again, so a caller may call Next once too often.
    EXPECT_EQ(reader.Next().kind, ScriptStep::Kind::End);
}

TEST(ScriptReader, ReportsTheNumberOfABadLine)
{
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
    // "# one\n" has 6 characters and "wait 1\n" has 7, so the stream stands at 13, right before
    // "wait 2". A reader that took in lines ahead of time would leave a later position.
    EXPECT_EQ(input.tellg(), std::streampos(13));
}

struct NamedCase {
    const char* name;
    unsigned virtualKey;
    bool shift, ctrl, alt;
    // 0 for a stroke that gives no character.
    char character;
};

class KeyNameTest : public testing::TestWithParam<NamedCase> {};

TEST_P(KeyNameTest, GivesKeyModifiersAndCharacter)
{
    const NamedCase& c = GetParam();
    std::optional<KeyStroke> stroke = ParseKeyName(c.name);
    // Fatal, because the lines below look into the optional.
    ASSERT_TRUE(stroke) << c.name;
    EXPECT_EQ(stroke->virtualKey, c.virtualKey) << c.name;
    EXPECT_EQ(stroke->modifiers.shift, c.shift) << c.name;
    EXPECT_EQ(stroke->modifiers.ctrl, c.ctrl) << c.name;
    EXPECT_EQ(stroke->modifiers.alt, c.alt) << c.name;
    EXPECT_EQ(stroke->character, c.character) << c.name;
}

// The case of a letter in the name does not count: "a" and "A" both give 'a', and it takes Shift
// to get 'A'. Ctrl or Alt makes the character 0, even for Return, while Shift alone leaves Tab its
// 9. Modifiers may come in any order and case.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    testing::Values(
        NamedCase { "a", 'A', false, false, false, 'a' }, NamedCase { "A", 'A', false, false, false, 'a' },
        NamedCase { "Shift+a", 'A', true, false, false, 'A' }, NamedCase { "7", '7', false, false, false, '7' },
        NamedCase { "Shift+7", '7', true, false, false, '&' }, NamedCase { "Shift+0", '0', true, false, false, ')' },
        NamedCase { "Ctrl+c", 'C', false, true, false, 0 }, NamedCase { "Alt+Shift+x", 'X', true, false, true, 0 },
        NamedCase { "ctrl+alt+shift+Delete", VK_DELETE, true, true, true, 0 },
        NamedCase { "Return", VK_RETURN, false, false, false, 13 },
        NamedCase { "return", VK_RETURN, false, false, false, 13 },
        NamedCase { "Ctrl+Return", VK_RETURN, false, true, false, 0 },
        NamedCase { "Escape", VK_ESCAPE, false, false, false, 27 }, NamedCase { "Tab", VK_TAB, false, false, false, 9 },
        NamedCase { "Shift+Tab", VK_TAB, true, false, false, 9 },
        NamedCase { "Space", VK_SPACE, false, false, false, ' ' },
        NamedCase { "Backspace", VK_BACK, false, false, false, 8 }, NamedCase { "Up", VK_UP, false, false, false, 0 },
        NamedCase { "Down", VK_DOWN, false, false, false, 0 }, NamedCase { "Left", VK_LEFT, false, false, false, 0 },
        NamedCase { "Right", VK_RIGHT, false, false, false, 0 }, NamedCase { "Home", VK_HOME, false, false, false, 0 },
        NamedCase { "End", VK_END, false, false, false, 0 }, NamedCase { "Delete", VK_DELETE, false, false, false, 0 },
        NamedCase { "F1", VK_F1, false, false, false, 0 }, NamedCase { "f4", VK_F4, false, false, false, 0 },
        NamedCase { "Alt+F4", VK_F4, false, false, true, 0 }, NamedCase { "F12", VK_F12, false, false, false, 0 }));

TEST(KeyName, RefusesUnknownNamesAndRepeatedModifiers)
{
    // Function keys run from F1 to F12, without leading zeros or trailing characters. A modifier
    // counts as repeated in whatever case and place it returns. "!" is no key name, although
    // KeyForCharacter accepts that character as Shift and the 1 key.
    for (const char* name : { "", "Shift+", "Shift+Shift+a", "shift+Ctrl+SHIFT+a", "F0", "F01", "F13", "F1x", "Foo",
                              "ab", "Enter", "+a", "Win+a", "!", "Shift-a" }) {
        EXPECT_FALSE(ParseKeyName(name)) << '"' << name << '"';
    }
}

TEST(KeyForCharacter, TypesLikeAUsKeyboard)
{
    struct Case {
        char c;
        unsigned virtualKey;
        bool shift;
    };
    // Characters on the same key share a code and differ in Shift alone, such as ';' and ':' or
    // '5' and '%'.
    for (Case k :
         { Case { 'a', 'A', false }, Case { 'Z', 'Z', true }, Case { '5', '5', false }, Case { '%', '5', true },
           Case { ' ', VK_SPACE, false }, Case { ';', 0xBA, false }, Case { ':', 0xBA, true }, Case { '"', 0xDE, true },
           Case { '\'', 0xDE, false }, Case { '~', 0xC0, true }, Case { '\\', 0xDC, false }, Case { '|', 0xDC, true },
           Case { '?', 0xBF, true }, Case { '_', 0xBD, true }, Case { '+', 0xBB, true } }) {
        std::optional<KeyStroke> stroke = KeyForCharacter(k.c);
        ASSERT_TRUE(stroke) << k.c;
        EXPECT_EQ(stroke->virtualKey, k.virtualKey) << k.c;
        EXPECT_EQ(stroke->modifiers.shift, k.shift) << k.c;
        EXPECT_EQ(stroke->character, k.c);
        EXPECT_FALSE(stroke->modifiers.ctrl || stroke->modifiers.alt);
    }
}

// Every printable character has a key of its own: no two share key and Shift.
TEST(KeyForCharacter, CoversPrintableAsciiWithoutClashes)
{
    std::map<std::pair<unsigned, bool>, char> seen;
    // Runs from the space to '~'. 0x7F is left out as a control character, and stopping there also
    // keeps a signed char from overflowing.
    for (char c = 0x20; c < 0x7F; ++c) {
        std::optional<KeyStroke> stroke = KeyForCharacter(c);
        ASSERT_TRUE(stroke) << int(c);
        EXPECT_EQ(stroke->character, c);
        // emplace keeps the entry that is already there, so on a clash `at` points to the earlier
        // character and the message can name both.
        auto [at, inserted] = seen.emplace(std::pair { stroke->virtualKey, stroke->modifiers.shift }, c);
        EXPECT_TRUE(inserted) << c << " clashes with " << at->second;
    }
}

TEST(KeyForCharacter, RefusesControlAndNonAsciiBytes)
{
    // '\x80' and '\xE9' are negative where char is signed, so they also test the lower end of a
    // range check. Tab and Return have key names but are refused here as characters.
    for (char c : { '\t', '\n', '\r', '\x7F', '\x80', '\xE9', '\0' }) {
        EXPECT_FALSE(KeyForCharacter(c)) << int(c);
    }
}

}  // namespace
}  // namespace platform
