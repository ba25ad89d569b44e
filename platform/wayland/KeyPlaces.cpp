/*
 * Turns Linux key codes into virtual keys, and a few of them into control characters. Digits and
 * F1 to F10 are computed from their offset in a run of codes; the other keys are found by scanning
 * two constant tables, one of which holds two answers per key and picks by Num Lock. A code that
 * none of these cover gives nullopt, which is how letters come out. The control characters have
 * their own switch and do not depend on Num Lock.
 */
#include "platform/wayland/KeyPlaces.h"

#include <linux/input-event-codes.h>

#include "platform/backend/KeyCodes.h"
#include "platform/win/WinTypes.h"

namespace platform {
namespace {

struct PlaceRow {
    std::uint32_t code;
    unsigned virtualKey;
};

// Several codes may share one virtual key, as both Shift keys do, so a virtual key does not lead
// back to one place.
constexpr PlaceRow placeRows[] = {
    { KEY_ENTER, VK_RETURN },
    { KEY_KPENTER, VK_RETURN },
    { KEY_ESC, VK_ESCAPE },
    { KEY_BACKSPACE, VK_BACK },
    { KEY_TAB, VK_TAB },
    { KEY_SPACE, VK_SPACE },
    { KEY_MINUS, vkMinus },
    { KEY_EQUAL, vkEquals },
    { KEY_LEFTBRACE, vkLeftBracket },
    { KEY_RIGHTBRACE, vkRightBracket },
    { KEY_BACKSLASH, vkBackslash },
    { KEY_102ND, vkBackslash },
    { KEY_SEMICOLON, vkSemicolon },
    { KEY_APOSTROPHE, vkQuote },
    { KEY_GRAVE, vkBackquote },
    { KEY_COMMA, vkComma },
    { KEY_DOT, vkPeriod },
    { KEY_SLASH, vkSlash },
    { KEY_KPSLASH, vkDivide },
    { KEY_KPASTERISK, vkMultiply },
    { KEY_KPMINUS, vkSubtract },
    { KEY_KPPLUS, vkAdd },
    { KEY_DELETE, VK_DELETE },
    { KEY_INSERT, vkInsert },
    { KEY_HOME, VK_HOME },
    { KEY_END, VK_END },
    { KEY_PAGEUP, VK_PRIOR },
    { KEY_PAGEDOWN, VK_NEXT },
    { KEY_LEFT, VK_LEFT },
    { KEY_RIGHT, VK_RIGHT },
    { KEY_UP, VK_UP },
    { KEY_DOWN, VK_DOWN },
    { KEY_LEFTSHIFT, VK_SHIFT },
    { KEY_RIGHTSHIFT, VK_SHIFT },
    { KEY_LEFTCTRL, VK_CONTROL },
    { KEY_RIGHTCTRL, VK_CONTROL },
    { KEY_LEFTALT, VK_MENU },
    { KEY_RIGHTALT, VK_MENU },
    { KEY_LEFTMETA, vkLeftWindows },
    { KEY_RIGHTMETA, vkRightWindows },
    { KEY_COMPOSE, vkApplications },
    { KEY_CAPSLOCK, vkCapsLock },
    { KEY_NUMLOCK, vkNumLock },
    { KEY_SCROLLLOCK, vkScrollLock },
    { KEY_PAUSE, vkPause },
    { KEY_SYSRQ, vkPrintScreen },
    { KEY_F11, VK_F1 + 10 },
    { KEY_F12, VK_F12 },
};

struct KeypadRow {
    std::uint32_t code;
    unsigned withNumLock;
    unsigned withoutNumLock;
};

// Keypad Enter and the operator keys are in placeRows, as Num Lock does not change them.
constexpr KeypadRow keypadRows[] = {
    { KEY_KP0, vkNumpad0 + 0, vkInsert }, { KEY_KP1, vkNumpad0 + 1, VK_END },  { KEY_KP2, vkNumpad0 + 2, VK_DOWN },
    { KEY_KP3, vkNumpad0 + 3, VK_NEXT },  { KEY_KP4, vkNumpad0 + 4, VK_LEFT }, { KEY_KP5, vkNumpad0 + 5, vkClear },
    { KEY_KP6, vkNumpad0 + 6, VK_RIGHT }, { KEY_KP7, vkNumpad0 + 7, VK_HOME }, { KEY_KP8, vkNumpad0 + 8, VK_UP },
    { KEY_KP9, vkNumpad0 + 9, VK_PRIOR }, { KEY_KPDOT, vkDecimal, VK_DELETE },
};

}  // namespace

std::optional<unsigned> VirtualKeyOfPlace(std::uint32_t code, bool numLock)
{
    // The top row: KEY_1 to KEY_9, then KEY_0.
    if (code >= KEY_1 && code <= KEY_9) return static_cast<unsigned>('1' + (code - KEY_1));
    // Linux puts KEY_0 after KEY_9, while '0' comes before '1'; the offset above would give ':'
    // for it.
    if (code == KEY_0) return '0';
    // KEY_F3 gives VK_F1 + 2. F11 and F12 have table rows because their codes do not follow F10's.
    if (code >= KEY_F1 && code <= KEY_F10) return VK_F1 + (code - KEY_F1);
    for (const KeypadRow& row : keypadRows) {
        if (row.code == code) return numLock ? row.withNumLock : row.withoutNumLock;
    }
    for (const PlaceRow& row : placeRows) {
        if (row.code == code) return row.virtualKey;
    }
    return std::nullopt;
}

char ControlCharacterOfPlace(std::uint32_t code)
{
    switch (code) {
    case KEY_ENTER:
    case KEY_KPENTER: return '\r';
    case KEY_ESC: return 27;
    case KEY_BACKSPACE: return 8;
    case KEY_TAB: return 9;
    default: return 0;
    }
}

}  // namespace platform
