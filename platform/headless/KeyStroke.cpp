/*
 * Turns key names and single characters into key strokes. A name loses its modifier prefixes one
 * at a time, what is left is looked up as a base key, and the typed character is then worked out
 * from that key and the modifiers together. A character goes the other way, to the key that types
 * it and whether Shift is held. The tables are constant and nothing is kept between calls; a name
 * or character without a key gives nullopt.
 */
#include "platform/headless/KeyStroke.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/win/WinTypes.h"

namespace platform {
namespace {

struct NamedKey {
    // For letters, digits and F keys this views the text being parsed, so a NamedKey must not
    // outlive that text.
    std::string_view name;
    unsigned virtualKey;
    // What the key types without modifiers; 0 when it types nothing.
    char character;
};

constexpr std::array namedKeys {
    NamedKey { "Return", VK_RETURN, '\r' },  NamedKey { "Escape", VK_ESCAPE, 27 },
    NamedKey { "Tab", VK_TAB, '\t' },        NamedKey { "Space", VK_SPACE, ' ' },
    NamedKey { "Backspace", VK_BACK, 8 },    NamedKey { "Up", VK_UP, 0 },
    NamedKey { "Down", VK_DOWN, 0 },         NamedKey { "Left", VK_LEFT, 0 },
    NamedKey { "Right", VK_RIGHT, 0 },       NamedKey { "Home", VK_HOME, 0 },
    NamedKey { "End", VK_END, 0 },           NamedKey { "Delete", VK_DELETE, 0 },
};

// The symbols above the digit keys 0 to 9 of a US keyboard.
constexpr std::string_view shiftedDigits = ")!@#$%^&*(";

// The punctuation keys of a US keyboard: the character without and with Shift.
struct PunctuationKey {
    unsigned virtualKey;
    char plain;
    char shifted;
};

// No character here is also in shiftedDigits, so the order in which KeyForCharacter searches the
// two does not matter.
constexpr std::array punctuationKeys {
    PunctuationKey { 0xBA, ';', ':' },  PunctuationKey { 0xBB, '=', '+' },
    PunctuationKey { 0xBC, ',', '<' },  PunctuationKey { 0xBD, '-', '_' },
    PunctuationKey { 0xBE, '.', '>' },  PunctuationKey { 0xBF, '/', '?' },
    PunctuationKey { 0xC0, '`', '~' },  PunctuationKey { 0xDB, '[', '{' },
    PunctuationKey { 0xDC, '\\', '|' }, PunctuationKey { 0xDD, ']', '}' },
    PunctuationKey { 0xDE, '\'', '"' },
};

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte
        // can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Strips one modifier prefix off name; false when name has none.
bool TakeModifier(std::string_view& name, KeyModifiers& modifiers, bool& repeated)
{
    struct Prefix {
        std::string_view text;
        bool KeyModifiers::*flag;
    };
    constexpr std::array prefixes { Prefix { "Shift+", &KeyModifiers::shift }, Prefix { "Ctrl+", &KeyModifiers::ctrl },
                                    Prefix { "Alt+", &KeyModifiers::alt } };
    for (const Prefix& prefix : prefixes) {
        // The name must be longer than the prefix, so something is left to be the key: "Shift+"
        // alone is not stripped and later fails as an unknown key.
        if (name.size() > prefix.text.size() && SameLetters(name.substr(0, prefix.text.size()), prefix.text)) {
            // Must come before the flag is set: a flag already true means the prefix was met
            // before, as with the second "Ctrl+" in "Ctrl+Shift+Ctrl+a".
            repeated = repeated || modifiers.*prefix.flag;
            modifiers.*prefix.flag = true;
            name.remove_prefix(prefix.text.size());
            return true;
        }
    }
    return false;
}

// Tries a single letter or digit, then the named keys, then F1 to F12. A lone "F" is therefore the
// letter.
std::optional<NamedKey> FindBaseKey(std::string_view name)
{
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        // The virtual key of a letter or digit is its upper-case ASCII code. "a" and "A" both give
        // key 'A' typing 'a'; only "Shift+" makes the capital.
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        char plain = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return NamedKey { name, static_cast<unsigned>(upper), plain };
    }
    for (const NamedKey& key : namedKeys) {
        if (SameLetters(name, key.name)) return key;
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        std::string digits(name.substr(1));
        // At most two digits, so std::stoi cannot overflow or throw; a leading zero is refused, so
        // "F01" is unknown.
        if (digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
            int number = std::stoi(digits);
            if (number >= 1 && number <= 12) {
                // The function keys have consecutive codes: "F12" gives VK_F1 + 11.
                return NamedKey { name, VK_F1 + static_cast<unsigned>(number - 1), 0 };
            }
        }
    }
    return std::nullopt;
}

// What the key types with the given modifiers: nothing with Ctrl or Alt;
// Shift gives capitals and the symbols above the digits.
char TypedCharacter(const NamedKey& key, const KeyModifiers& modifiers)
{
    if (modifiers.ctrl || modifiers.alt) return 0;
    if (!modifiers.shift) return key.character;
    if (key.character >= 'a' && key.character <= 'z') return static_cast<char>(key.character - 'a' + 'A');
    // The digit is the index: for "Shift+3", '3' - '0' is 3, which picks '#'.
    if (key.character >= '0' && key.character <= '9') return shiftedDigits[static_cast<std::size_t>(key.character - '0')];
    return key.character;
}

}  // namespace

std::optional<KeyStroke> ParseKeyName(std::string_view name)
{
    KeyStroke stroke;
    bool repeated = false;
    // TakeModifier does all the work, shortening the name with each prefix it takes, so prefixes
    // may come in any order and the loop ends.
    while (TakeModifier(name, stroke.modifiers, repeated)) {
    }
    if (repeated) return std::nullopt;
    std::optional<NamedKey> key = FindBaseKey(name);
    if (!key) return std::nullopt;
    stroke.virtualKey = key->virtualKey;
    stroke.character = TypedCharacter(*key, stroke.modifiers);
    return stroke;
}

std::optional<KeyStroke> KeyForCharacter(char c)
{
    KeyStroke stroke;
    stroke.character = c;
    if (c >= 'a' && c <= 'z') {
        stroke.virtualKey = static_cast<unsigned>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
        stroke.virtualKey = static_cast<unsigned>(c);
        stroke.modifiers.shift = true;
    } else if (c >= '0' && c <= '9') {
        stroke.virtualKey = static_cast<unsigned>(c);
    } else if (c == ' ') {
        stroke.virtualKey = VK_SPACE;
    } else if (std::size_t digit = shiftedDigits.find(c); digit != std::string_view::npos) {
        // The position in shiftedDigits is the digit: '$' is found at 4, so the stroke is key '4'
        // with Shift.
        stroke.virtualKey = static_cast<unsigned>('0' + digit);
        stroke.modifiers.shift = true;
    } else {
        for (const PunctuationKey& key : punctuationKeys) {
            if (c == key.plain || c == key.shifted) {
                stroke.virtualKey = key.virtualKey;
                stroke.modifiers.shift = c == key.shifted;
                return stroke;
            }
        }
        // Control characters such as a newline and bytes outside ASCII end here.
        return std::nullopt;
    }
    return stroke;
}

}  // namespace platform
