/*
 * Checks the two ways a key stroke is made: from a key name such as "Ctrl+c" through ParseKeyName,
 * and from a single character through KeyForCharacter. Both give an optional KeyStroke with a
 * virtual key, modifiers and the character typed, and an empty optional stands for a refusal.
 * Tables of cases pin down the accepted and refused inputs, and a sweep over printable ASCII shows
 * that the character mapping can be reversed.
 */
#include "platform/headless/ScriptReader.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/win/WinTypes.h"

namespace platform {
namespace {

// One row: the name to parse and the stroke it must give. A character of 0 means that the stroke
// types nothing, as with the arrow keys or with Ctrl or Alt held.
struct NamedCase {
    const char* name;
    unsigned virtualKey;
    bool shift, ctrl, alt;
    char character;
};

class KeyNameTest : public testing::TestWithParam<NamedCase> {};

TEST_P(KeyNameTest, GivesKeyModifiersAndCharacter)
{
    const NamedCase& c = GetParam();
    std::optional<KeyStroke> stroke = ParseKeyName(c.name);
    // The fatal check has to come first, because the lines below look into the optional, which
    // holds no stroke when the name is refused.
    ASSERT_TRUE(stroke) << c.name;
    EXPECT_EQ(stroke->virtualKey, c.virtualKey) << c.name;
    EXPECT_EQ(stroke->modifiers.shift, c.shift) << c.name;
    EXPECT_EQ(stroke->modifiers.ctrl, c.ctrl) << c.name;
    EXPECT_EQ(stroke->modifiers.alt, c.alt) << c.name;
    EXPECT_EQ(stroke->character, c.character) << c.name;
}

// The case of a letter does not imply Shift: "a" and "A" both give key 'A' typing 'a', and
// "Shift+a" is needed for 'A'. Shift picks the upper sign on digits, so "Shift+7" types '&', but
// leaves Tab at 9. Ctrl drops the character even where the plain key has one: Return types 13,
// Ctrl+Return types 0. Modifiers may stand in any order and case.
INSTANTIATE_TEST_SUITE_P(Names, KeyNameTest,
                         testing::Values(NamedCase { "a", 'A', false, false, false, 'a' },
                                         NamedCase { "A", 'A', false, false, false, 'a' },
                                         NamedCase { "Shift+a", 'A', true, false, false, 'A' },
                                         NamedCase { "7", '7', false, false, false, '7' },
                                         NamedCase { "Shift+7", '7', true, false, false, '&' },
                                         NamedCase { "Shift+0", '0', true, false, false, ')' },
                                         NamedCase { "Ctrl+c", 'C', false, true, false, 0 },
                                         NamedCase { "Alt+Shift+x", 'X', true, false, true, 0 },
                                         NamedCase { "ctrl+alt+shift+Delete", VK_DELETE, true, true, true, 0 },
                                         NamedCase { "Return", VK_RETURN, false, false, false, 13 },
                                         NamedCase { "return", VK_RETURN, false, false, false, 13 },
                                         NamedCase { "Ctrl+Return", VK_RETURN, false, true, false, 0 },
                                         NamedCase { "Escape", VK_ESCAPE, false, false, false, 27 },
                                         NamedCase { "Tab", VK_TAB, false, false, false, 9 },
                                         NamedCase { "Shift+Tab", VK_TAB, true, false, false, 9 },
                                         NamedCase { "Space", VK_SPACE, false, false, false, ' ' },
                                         NamedCase { "Backspace", VK_BACK, false, false, false, 8 },
                                         NamedCase { "Up", VK_UP, false, false, false, 0 },
                                         NamedCase { "Down", VK_DOWN, false, false, false, 0 },
                                         NamedCase { "Left", VK_LEFT, false, false, false, 0 },
                                         NamedCase { "Right", VK_RIGHT, false, false, false, 0 },
                                         NamedCase { "Home", VK_HOME, false, false, false, 0 },
                                         NamedCase { "End", VK_END, false, false, false, 0 },
                                         NamedCase { "Delete", VK_DELETE, false, false, false, 0 },
                                         NamedCase { "F1", VK_F1, false, false, false, 0 },
                                         NamedCase { "f4", VK_F4, false, false, false, 0 },
                                         NamedCase { "Alt+F4", VK_F4, false, false, true, 0 },
                                         NamedCase { "F12", VK_F12, false, false, false, 0 }));

TEST(KeyName, RefusesUnknownNamesAndRepeatedModifiers)
{
    // A repeated modifier is refused even when the two are apart and differ in case, as in
    // "shift+Ctrl+SHIFT+a". Function keys run from F1 to F12 without a leading zero, so "F0",
    // "F01" and "F13" fail. "Enter" is no second name for Return, and "!" has to be written as
    // Shift with its digit.
    for (const char* name : { "", "Shift+", "Shift+Shift+a", "shift+Ctrl+SHIFT+a", "F0", "F01", "F13", "F1x", "Foo",
                              "ab", "Enter", "+a", "Win+a", "!", "Shift-a" }) {
        // The quotes keep the empty name visible in a failure message.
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
    // Signs on the same key share a virtual key and differ in Shift alone: ';' and ':' both expect
    // 0xBA, the second with Shift. Unlike in a key name, the case of a letter counts here, so 'Z'
    // needs Shift.
    for (Case k : { Case { 'a', 'A', false }, Case { 'Z', 'Z', true }, Case { '5', '5', false },
                    Case { '%', '5', true }, Case { ' ', VK_SPACE, false }, Case { ';', 0xBA, false },
                    Case { ':', 0xBA, true }, Case { '"', 0xDE, true }, Case { '\'', 0xDE, false },
                    Case { '~', 0xC0, true }, Case { '\\', 0xDC, false }, Case { '|', 0xDC, true },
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
    // Maps a key and its Shift state to the character that first claimed the pair.
    std::map<std::pair<unsigned, bool>, char> seen;
    // Runs from the space to '~', 95 characters. Stopping before 0x7F also keeps a signed char
    // from being incremented past its largest value, 127.
    for (char c = 0x20; c < 0x7F; ++c) {
        std::optional<KeyStroke> stroke = KeyForCharacter(c);
        ASSERT_TRUE(stroke) << int(c);
        EXPECT_EQ(stroke->character, c);
        // On a duplicate, emplace keeps the earlier entry and returns its position, so the message
        // can name both characters of the clash.
        auto [at, inserted] = seen.emplace(std::pair { stroke->virtualKey, stroke->modifiers.shift }, c);
        EXPECT_TRUE(inserted) << c << " clashes with " << at->second;
    }
}

TEST(KeyForCharacter, RefusesControlAndNonAsciiBytes)
{
    // The bytes 0x80 and 0xE9 are negative where char is signed, so a check against an upper bound
    // alone would let them through.
    for (char c : { '\t', '\n', '\r', '\x7F', '\x80', '\xE9', '\0' }) {
        EXPECT_FALSE(KeyForCharacter(c)) << int(c);
    }
}

}  // namespace
}  // namespace platform
