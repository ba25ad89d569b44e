// SDL events as the platform's: keys with the characters they type, and the pointer's place
// on the root window from the X events that SDL hands on.

#include "platform/sdl/SdlEventTranslation.h"

#include <gtest/gtest.h>

#include <SDL_syswm.h>

#include "platform/win/WinTypes.h"

namespace platform {
namespace {

// One key press and the answers it must give. KeyTable copies sym, scancode and mod into an
// SDL_Keysym, then checks VirtualKeyOf and CharacterOf against the last two fields.
struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    // The key's place on the keyboard, which decides when sym names no Latin letter or digit:
    // 0x444 at SDL_SCANCODE_A gives 'A'. A Latin letter in sym wins over it, so SDLK_q at the same
    // place gives 'Q'.
    SDL_Scancode scancode;
    Uint16 mod;
    // Null means that no text came, and the character is then worked out from the keysym: SDLK_2
    // with shift gives '@'.
    const char* text;  // what text input reported after the press
    // Empty for a key that has no virtual key here, such as SDLK_VOLUMEUP.
    std::optional<unsigned> virtualKey;
    // 0 when the press types nothing that fits in one character.
    char character;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const KeyCase& key, std::ostream* out)
{
    *out << key.name;
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, GivesTheVirtualKeyAndTheTypedCharacter)
{
    const KeyCase& key = GetParam();
    SDL_Keysym keysym {};
    keysym.sym = key.sym;
    keysym.scancode = key.scancode;
    keysym.mod = key.mod;
    // Both sides are optionals, so a key expected to be unknown fails if the result is 0 instead
    // of empty.
    EXPECT_EQ(VirtualKeyOf(keysym), key.virtualKey);
    EXPECT_EQ(CharacterOf(keysym, key.text), key.character);
}

constexpr Uint16 noModifiers = KMOD_NONE;

// Neighbouring rows differ in the one input that matters. SDLK_KP_1 gives 0x61 and '1' under
// KMOD_NUM, but VK_END and no character without it. Ctrl or Alt suppresses the character even
// where text came, as with "f" under KMOD_LALT, while KMOD_MODE keeps its "@". The lambda turns
// each name into part of the test's name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase { "Letter", SDLK_a, SDL_SCANCODE_A, noModifiers, "a", 'A', 'a' },
        KeyCase { "ShiftedLetter", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "A", 'A', 'A' },
        KeyCase { "LetterOfTheLayout", SDLK_q, SDL_SCANCODE_A, noModifiers, "q", 'Q', 'q' },
        KeyCase { "LetterOutsideLatin", 0x444, SDL_SCANCODE_A, noModifiers, "\xD1\x84", 'A', 0 },
        KeyCase { "ShiftedDigit", SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT, "!", '1', '!' },
        KeyCase { "DigitPlaceOfAnotherLayout", SDLK_AMPERSAND, SDL_SCANCODE_1, noModifiers, "&", '1', '&' },
        KeyCase { "Zero", SDLK_0, SDL_SCANCODE_0, noModifiers, "0", '0', '0' },
        KeyCase { "AltGrCharacter", SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, "@", 'Q', '@' },
        KeyCase { "Return", SDLK_RETURN, SDL_SCANCODE_RETURN, noModifiers, nullptr, VK_RETURN, '\r' },
        KeyCase { "KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, noModifiers, nullptr, VK_RETURN, '\r' },
        KeyCase { "Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, noModifiers, nullptr, VK_ESCAPE, 27 },
        KeyCase { "Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, noModifiers, nullptr, VK_BACK, 8 },
        KeyCase { "ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr, VK_TAB, 9 },
        KeyCase { "Space", SDLK_SPACE, SDL_SCANCODE_SPACE, noModifiers, " ", VK_SPACE, ' ' },
        KeyCase { "Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, noModifiers, nullptr, VK_DELETE, 0 },
        KeyCase { "Left", SDLK_LEFT, SDL_SCANCODE_LEFT, noModifiers, nullptr, VK_LEFT, 0 },
        KeyCase { "Down", SDLK_DOWN, SDL_SCANCODE_DOWN, noModifiers, nullptr, VK_DOWN, 0 },
        KeyCase { "Home", SDLK_HOME, SDL_SCANCODE_HOME, noModifiers, nullptr, VK_HOME, 0 },
        KeyCase { "End", SDLK_END, SDL_SCANCODE_END, noModifiers, nullptr, VK_END, 0 },
        KeyCase { "F1", SDLK_F1, SDL_SCANCODE_F1, noModifiers, nullptr, VK_F1, 0 },
        KeyCase { "F12", SDLK_F12, SDL_SCANCODE_F12, noModifiers, nullptr, VK_F12, 0 },
        KeyCase { "ShiftItself", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, nullptr, VK_SHIFT, 0 },
        KeyCase { "RightCtrlItself", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, nullptr, VK_CONTROL, 0 },
        KeyCase { "AltItself", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, nullptr, VK_MENU, 0 },
        KeyCase { "CtrlLetterTypesNothing", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, nullptr, 'A', 0 },
        KeyCase { "AltLetterTypesNothing", SDLK_f, SDL_SCANCODE_F, KMOD_LALT, "f", 'F', 0 },
        KeyCase { "CtrlReturnTypesNothing", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RCTRL, nullptr, VK_RETURN, 0 },
        KeyCase { "KeypadDigit", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM, "1", 0x61u, '1' },
        KeyCase { "KeypadWithoutNumLock", SDLK_KP_1, SDL_SCANCODE_KP_1, noModifiers, nullptr, VK_END, 0 },
        KeyCase { "GuessedShiftedLetter", SDLK_b, SDL_SCANCODE_B, KMOD_LSHIFT, nullptr, 'B', 'B' },
        KeyCase { "GuessedCapsLock", SDLK_c, SDL_SCANCODE_C, KMOD_CAPS, nullptr, 'C', 'C' },
        KeyCase { "GuessedShiftedDigit", SDLK_2, SDL_SCANCODE_2, KMOD_LSHIFT, nullptr, '2', '@' },
        KeyCase { "GuessedShiftedSymbol", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LSHIFT, nullptr, 0xBFu, '?' },
        KeyCase { "GuessedKeypadDigit", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, nullptr, 0x65u, '5' },
        KeyCase { "UnknownKey", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, noModifiers, nullptr, std::nullopt, 0 }),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(ModifiersOf, ReadsShiftCtrlAndAltFromEitherSide)
{
    KeyModifiers none = ModifiersOf(KMOD_NONE);
    EXPECT_FALSE(none.shift || none.ctrl || none.alt);
    // Sides are mixed on purpose: code that looked only at the left shift or only at the left alt
    // would fail here.
    KeyModifiers all = ModifiersOf(KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT);
    EXPECT_TRUE(all.shift && all.ctrl && all.alt);
    // AltGr and the lock keys are no modifiers of the system's.
    KeyModifiers altGr = ModifiersOf(KMOD_MODE | KMOD_NUM | KMOD_CAPS);
    EXPECT_FALSE(altGr.shift || altGr.ctrl || altGr.alt);
}

// A UTF-8 string and the single Latin-1 character it stands for, or 0 when it is not exactly one
// printable character of that set.
struct TextCase {
    const char* name;
    const char* utf8;
    char character;
};

void PrintTo(const TextCase& text, std::ostream* out)
{
    *out << text.name;
}

class LatinText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LatinText, GivesItsOneLatinCharacter)
{
    EXPECT_EQ(LatinCharacterOf(GetParam().utf8), GetParam().character);
}

// Two-byte forms are decoded by hand: C3 A9 gives (3 << 6) | 0x29 = 0xE9. C2 85 decodes to 0x85, a
// control code, and gives 0, while 0xA0 is just past that block and is kept. The "\xC3" "a"
// literal is split because a hex escape would otherwise swallow the 'a' as another digit.
INSTANTIATE_TEST_SUITE_P(Texts, LatinText,
                         ::testing::Values(TextCase { "Ascii", "a", 'a' }, TextCase { "Tilde", "~", '~' },
                                           TextCase { "LatinOne", "\xC3\xA9", '\xE9' },
                                           TextCase { "NoBreakSpace", "\xC2\xA0", '\xA0' },
                                           TextCase { "SecondControlBlock", "\xC2\x85", 0 },
                                           TextCase { "Delete", "\x7F", 0 }, TextCase { "TwoCharacters", "ab", 0 },
                                           TextCase { "Empty", "", 0 }, TextCase { "Euro", "\xE2\x82\xAC", 0 },
                                           TextCase { "CutShort", "\xC3", 0 },
                                           TextCase { "NoContinuation",
                                                      "\xC3"
                                                      "a",
                                                      0 },
                                           TextCase { "Nothing", nullptr, 0 }),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Wraps an X event as SDL hands it on. The returned event only points at message, so the caller
// must keep message alive while using the event, and a second call with the same message
// overwrites what the first event shows.
SDL_Event WindowSystemEvent(SDL_SysWMmsg& message, const XEvent& x)
{
    message = {};
    // Says which member of the msg union holds the data, here x11.
    message.subsystem = SDL_SYSWM_X11;
    message.msg.x11.event = x;
    SDL_Event event {};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    return event;
}

// Builds the SDL side of a pair: the event that SDL would make from the X event. For motion the
// button argument is ignored.
SDL_Event Pointer(Uint32 type, Uint8 button)
{
    SDL_Event event {};
    event.type = type;
    // SDL_Event is a union, so writing button.button into a motion event would change one of the
    // motion's own fields.
    if (type != SDL_MOUSEMOTION) event.button.button = button;
    return event;
}

TEST(RootPointer, PointerEventsGiveTheirRootPositionToTheirOwnTranslation)
{
    SDL_SysWMmsg message;
    XEvent motion {};
    motion.type = MotionNotify;
    // Differs from x_root, so taking the window-relative place by mistake would give 5 instead of
    // 305 and fail.
    motion.xmotion.x = 5;
    motion.xmotion.x_root = 305;
    motion.xmotion.y_root = 207;
    std::optional<RootPointer> moved = RootPointerOf(WindowSystemEvent(message, motion));
    // Stops the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->position, (Point { 305, 207 }));
    EXPECT_TRUE(IsTranslationOf(Pointer(SDL_MOUSEMOTION, 0), *moved));
    EXPECT_FALSE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), *moved));

    XEvent press {};
    // Despite the variable's name this is a release, which must pair with SDL_MOUSEBUTTONUP.
    press.type = ButtonRelease;
    // X numbers the right button 3, the same as SDL_BUTTON_RIGHT.
    press.xbutton.button = 3;
    // A place left of the root window's origin must keep its sign.
    press.xbutton.x_root = -20;
    press.xbutton.y_root = 40;
    std::optional<RootPointer> released = RootPointerOf(WindowSystemEvent(message, press));
    ASSERT_TRUE(released);
    EXPECT_EQ(released->position, (Point { -20, 40 }));
    EXPECT_TRUE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), *released));
    EXPECT_FALSE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), *released));
    // The right button alone is not enough: the direction must match as well.
    EXPECT_FALSE(IsTranslationOf(Pointer(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), *released));
}

TEST(RootPointer, OtherEventsGiveNone)
{
    SDL_SysWMmsg message;
    XEvent key {};
    key.type = KeyPress;
    // XKeyEvent has root coordinates too, yet a key press must not count as a pointer's place.
    EXPECT_FALSE(RootPointerOf(WindowSystemEvent(message, key)));
    // An SDL motion event carries no X event, so the type has to be checked before syswm.msg is
    // read.
    EXPECT_FALSE(RootPointerOf(Pointer(SDL_MOUSEMOTION, 0)));
}

}  // namespace
}  // namespace platform
