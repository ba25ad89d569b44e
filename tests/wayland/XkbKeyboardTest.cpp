// Keys as the compositor sends them (Linux input codes under an XKB keymap
// and its modifier state) as the platform's key events.

#include "platform/wayland/XkbKeyboard.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::InputEvent;
using platform::XkbKeyboard;

// A keymap by its layout name, with a state of the compositor's own whose
// modifiers the keyboard is told, as a compositor does.
class Keymap {
public:
    // Only the layout is named; the other rule names stay null, so xkbcommon fills in its
    // defaults. For a layout that does not compile, the text stays empty and the state null, so a
    // test must check Text() before it calls Press or Tell.
    explicit Keymap(const char* layout)
    {
        context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        xkb_rule_names names {};
        names.layout = layout;
        keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        // The destructor still works after this early return, since xkbcommon's unref functions
        // accept null.
        if (keymap_ == nullptr) return;
        state_ = xkb_state_new(keymap_);
        char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
        // The library allocates the text with malloc and hands it over, so it is copied into the
        // string before being freed.
        text_ = text;
        std::free(text);
    }
    ~Keymap()
    {
        xkb_state_unref(state_);
        xkb_keymap_unref(keymap_);
        xkb_context_unref(context_);
    }
    // Copying is ruled out because two copies would each drop the same xkbcommon references on
    // destruction.
    Keymap(const Keymap&) = delete;
    Keymap& operator=(const Keymap&) = delete;

    const std::string& Text() const { return text_; }
    // Changes only the state held here; the keyboard under test learns of it at the next Tell. XKB
    // key codes lie 8 above the Linux ones, so KEY_A, 30, is passed on as 38.
    void Press(std::uint32_t code, bool down)
    {
        xkb_state_update_key(state_, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    }
    // Hands over the three modifier masks separately, as the Wayland protocol does: a held Shift
    // is in the depressed mask, while Num Lock after its release remains in the locked one.
    void Tell(XkbKeyboard& keyboard) const
    {
        keyboard.SetModifiers(xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                              xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                              xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                              xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    std::string text_;
};

struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold
    // nothing but letters and digits.
    const char* name;
    const char* layout;
    std::vector<std::uint32_t> held;  // pressed before, in order (Num Lock: pressed and released)
    std::uint32_t code;
    unsigned virtualKey;  // 0: no event at all
    // Expected on the key down event, with 0 for a key that types nothing. The key up event is
    // expected to carry 0 in every row.
    char character;
    // Expected from the modifiers told before the key goes down. The row that presses Shift itself
    // therefore expects false here.
    bool shift;
    bool ctrl;
};

class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

// Builds up the modifier state on the compositor's side, tells the keyboard once, then sends the
// one key down and up through Key. The keys in `held` never reach the keyboard as keys, so what it
// reports of them comes from SetModifiers alone.
TEST_P(KeyTranslation, GivesTheVirtualKeyTheModifiersAndTheCharacter)
{
    const KeyCase& key = GetParam();
    Keymap keymap(key.layout);
    ASSERT_FALSE(keymap.Text().empty()) << "no keymap for " << key.layout << " (Debian package xkb-data)";
    XkbKeyboard keyboard;
    // The keymap has to come first: the bits in the modifier masks are positions in this keymap's
    // list of modifiers.
    ASSERT_TRUE(keyboard.SetKeymap(keymap.Text().c_str()));
    for (std::uint32_t held : key.held) {
        keymap.Press(held, true);
        // Num Lock locks when pressed and stays locked when released. The release takes it out of
        // the depressed mask, leaving just the lock, as after a tap on a real keyboard.
        if (held == KEY_NUMLOCK) keymap.Press(held, false);
    }
    keymap.Tell(keyboard);
    std::optional<InputEvent> down = keyboard.Key(key.code, true);
    if (key.virtualKey == 0) {
        EXPECT_FALSE(down.has_value());
        // A key without a virtual key must give no event, so there is nothing further to compare.
        return;
    }
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(down->virtualKey, key.virtualKey);
    EXPECT_EQ(down->character, key.character);
    EXPECT_EQ(down->modifiers.shift, key.shift);
    EXPECT_EQ(down->modifiers.ctrl, key.ctrl);
    std::optional<InputEvent> up = keyboard.Key(key.code, false);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(up->virtualKey, key.virtualKey);
    EXPECT_EQ(up->character, 0);
}

// The empty first argument leaves the suite without a prefix. Virtual keys of letters follow the
// symbol and not the position: KEY_Q under "fr" expects 'A'. The "de" row expects the Latin-1 code
// 0xF6, cast because it does not fit a signed char. With Ctrl held a letter keeps its virtual key
// but has character 0.
INSTANTIATE_TEST_SUITE_P(
    , KeyTranslation,
    ::testing::Values(KeyCase { "Letter", "us", {}, KEY_A, 'A', 'a', false, false },
                      KeyCase { "ShiftedLetter", "us", { KEY_LEFTSHIFT }, KEY_A, 'A', 'A', true, false },
                      KeyCase { "LetterWithCtrlTypesNothing", "us", { KEY_LEFTCTRL }, KEY_A, 'A', 0, false, true },
                      KeyCase { "Digit", "us", {}, KEY_1, '1', '1', false, false },
                      KeyCase { "ShiftedDigit", "us", { KEY_RIGHTSHIFT }, KEY_1, '1', '!', true, false },
                      KeyCase { "ShiftedSemicolon", "us", { KEY_LEFTSHIFT }, KEY_SEMICOLON, 0xBA, ':', true, false },
                      KeyCase { "Return", "us", {}, KEY_ENTER, 0x0D, '\r', false, false },
                      KeyCase { "KeypadEnter", "us", {}, KEY_KPENTER, 0x0D, '\r', false, false },
                      KeyCase { "Escape", "us", {}, KEY_ESC, 0x1B, 27, false, false },
                      KeyCase { "Backspace", "us", {}, KEY_BACKSPACE, 0x08, 8, false, false },
                      KeyCase { "Shift", "us", {}, KEY_LEFTSHIFT, 0x10, 0, false, false },
                      KeyCase { "F12", "us", {}, KEY_F12, 0x7B, 0, false, false },
                      KeyCase { "KeypadWithNumLock", "us", { KEY_NUMLOCK }, KEY_KP5, 0x65, '5', false, false },
                      KeyCase { "KeypadWithoutNumLock", "us", {}, KEY_KP5, 0x0C, 0, false, false },
                      KeyCase { "KeyWithoutCode", "us", {}, KEY_MUTE, 0, 0, false, false },
                      // Letters follow the layout: on AZERTY the key at Q's place types 'a'.
                      KeyCase { "LetterOfTheLayout", "fr", {}, KEY_Q, 'A', 'a', false, false },
                      KeyCase {
                          "LatinOneCharacter", "de", {}, KEY_SEMICOLON, 0xBA, static_cast<char>(0xF6), false, false }),
    [](const ::testing::TestParamInfo<KeyCase>& key) { return std::string(key.param.name); });

TEST(XkbKeyboard, NoKeyBeforeAKeymapAndABadKeymapKeepsTheOld)
{
    XkbKeyboard keyboard;
    EXPECT_FALSE(keyboard.Key(KEY_A, true).has_value());
    Keymap keymap("us");
    ASSERT_TRUE(keyboard.SetKeymap(keymap.Text().c_str()));
    // The text breaks off inside its first block, so it cannot compile. SetKeymap must report that
    // and leave the "us" keymap in use, which the next key shows by still typing 'a'.
    EXPECT_FALSE(keyboard.SetKeymap("xkb_keymap { not a keymap"));
    std::optional<InputEvent> key = keyboard.Key(KEY_A, true);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->character, 'a');
}

}  // namespace
