/*
 * Reads a headless script from a stream and yields it as numbered steps, one for each call of
 * ScriptReader::Next. Next fetches lines until ParseScriptLine gives a command or an error, and
 * passes blank lines and comments over. The line parser picks a parser by the command word; key
 * and type lines go on to ParseKeyName and KeyForCharacter, which use the key tables to turn names
 * or characters into key strokes. Only the reader keeps state between calls: the stream position,
 * the line count and the end flag.
 */
#include "platform/headless/ScriptReader.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/base/AsciiText.h"
#include "platform/win/WinTypes.h"

namespace platform {
namespace {

// A key before modifiers are applied: character is what it types alone, and 0 means it types
// nothing.
struct NamedKey {
    std::string_view name;
    unsigned virtualKey;
    char character;
};

// Names are matched here without regard to case. Letters, digits and F1 to F12 are not listed,
// since FindBaseKey works them out.
constexpr std::array namedKeys {
    NamedKey { "Return", VK_RETURN, '\r' }, NamedKey { "Escape", VK_ESCAPE, 27 }, NamedKey { "Tab", VK_TAB, '\t' },
    NamedKey { "Space", VK_SPACE, ' ' },    NamedKey { "Backspace", VK_BACK, 8 }, NamedKey { "Up", VK_UP, 0 },
    NamedKey { "Down", VK_DOWN, 0 },        NamedKey { "Left", VK_LEFT, 0 },      NamedKey { "Right", VK_RIGHT, 0 },
    NamedKey { "Home", VK_HOME, 0 },        NamedKey { "End", VK_END, 0 },        NamedKey { "Delete", VK_DELETE, 0 },
};

// The symbols above the digit keys 0 to 9 of a US keyboard.
constexpr std::string_view shiftedDigits = ")!@#$%^&*(";

// The punctuation keys of a US keyboard: the character without and with Shift.
struct PunctuationKey {
    unsigned virtualKey;
    char plain;
    char shifted;
};

// Searched by character in KeyForCharacter only, so the key command does not accept these
// characters as names: "key ;" is an unknown key.
constexpr std::array punctuationKeys {
    PunctuationKey { 0xBA, ';', ':' }, PunctuationKey { 0xBB, '=', '+' },  PunctuationKey { 0xBC, ',', '<' },
    PunctuationKey { 0xBD, '-', '_' }, PunctuationKey { 0xBE, '.', '>' },  PunctuationKey { 0xBF, '/', '?' },
    PunctuationKey { 0xC0, '`', '~' }, PunctuationKey { 0xDB, '[', '{' },  PunctuationKey { 0xDC, '\\', '|' },
    PunctuationKey { 0xDD, ']', '}' }, PunctuationKey { 0xDE, '\'', '"' },
};

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Strips one modifier prefix off name; false when name has none.
bool TakeModifier(std::string_view& name, KeyModifiers& modifiers, bool& repeated)
{
    // Pairs each prefix with the member it sets, so one loop serves all three modifiers.
    struct Prefix {
        std::string_view text;
        bool KeyModifiers::*flag;
    };
    constexpr std::array prefixes { Prefix { "Shift+", &KeyModifiers::shift }, Prefix { "Ctrl+", &KeyModifiers::ctrl },
                                    Prefix { "Alt+", &KeyModifiers::alt } };
    for (const Prefix& prefix : prefixes) {
        // The size must be greater, not equal, so that something is left to name a key. "Shift+"
        // alone is not stripped and then fails as an unknown key.
        if (name.size() > prefix.text.size() &&
            EqualsIgnoringAsciiCase(name.substr(0, prefix.text.size()), prefix.text)) {
            // Must run before the flag is set, or the first use of a prefix would already count as
            // a repeat. Once true it stays true through later calls.
            repeated = repeated || modifiers.*prefix.flag;
            modifiers.*prefix.flag = true;
            name.remove_prefix(prefix.text.size());
            return true;
        }
    }
    return false;
}

std::optional<NamedKey> FindBaseKey(std::string_view name)
{
    // Letter and digit keys have virtual key codes equal to their uppercase ASCII codes. Case in
    // the name does not imply Shift: "A" and "a" both give code 0x41 and the character 'a', and a
    // capital needs "Shift+a".
    if (name.size() == 1 && IsAsciiLetterOrDigit(name[0])) {
        return NamedKey { name, static_cast<unsigned>(AsciiUpper(name[0])), AsciiLower(name[0]) };
    }
    for (const NamedKey& key : namedKeys) {
        if (EqualsIgnoringAsciiCase(name, key.name)) return key;
    }
    // A lone "F" was already taken as the letter above, so digits holds at least one character
    // here and digits[0] is valid.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        std::string digits(name.substr(1));
        // At most two digits, and digits only, means std::stoi can neither throw nor overflow. The
        // leading zero test refuses "F0" and "F01".
        if (digits.size() <= 2 && digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
            int number = std::stoi(digits);
            if (number >= 1 && number <= 12) {
                // The function key codes are consecutive: "F12" gives VK_F1 + 11. "F13" fails the
                // range test above and ends as nullopt.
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
    // FindBaseKey stores letters in lowercase, so this range covers them all.
    if (key.character >= 'a' && key.character <= 'z') return static_cast<char>(key.character - 'a' + 'A');
    // The digit is the index into shiftedDigits: Shift+1 reads index 1, '!', and Shift+0 reads
    // index 0, ')'.
    if (key.character >= '0' && key.character <= '9')
        return shiftedDigits[static_cast<std::size_t>(key.character - '0')];
    // Named keys type the same with Shift as without: Shift+Return still gives '\r', and Shift+Up
    // still gives nothing.
    return key.character;
}

// Gives views into text without copying, so the line must outlive them. Text that is empty or all
// blanks gives no words.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) ++at;
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

// std::from_chars takes neither leading blanks nor a '+', so "+5" fails, while "-5" is read for
// int and refused for an unsigned type.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number value {};
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking end as well as the failure code refuses a number followed by other characters, such
    // as "10px".
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The message must not be empty, because Next tells a bad line by its error text alone.
ParsedScriptLine Error(std::string message)
{
    return { std::nullopt, std::move(message) };
}

ParsedScriptLine Command(ScriptCommand command)
{
    return { std::move(command), {} };
}

ParsedScriptLine ParseWait(const std::vector<std::string_view>& args)
{
    std::optional<std::uint32_t> ms = args.size() == 1 ? ParseNumber<std::uint32_t>(args[0]) : std::nullopt;
    if (!ms) return Error("wait: expected a number of milliseconds from 0 to 4294967295");
    return Command(WaitCommand { *ms });
}

// Reads X and Y from args[0] and args[1] into position; returns an error message or "".
std::string ParsePosition(const std::vector<std::string_view>& args, std::span<const Rect> displays, Point& position)
{
    std::optional<int> x = ParseNumber<int>(args[0]);
    std::optional<int> y = ParseNumber<int>(args[1]);
    if (!x || !y) return "expected whole numbers X Y";
    // The position is stored before it is checked, so callers may use it only when the returned
    // message is empty.
    position = { *x, *y };
    for (const Rect& display : displays) {
        if (display.Contains(position)) return {};
    }
    std::string where = std::to_string(*x) + "," + std::to_string(*y);
    // front() below needs a display, and an empty list leaves here. With several displays no
    // single size would explain the refusal.
    if (displays.size() != 1) return "position " + where + " is on none of the displays";
    const Rect& screen = displays.front();
    return "position " + where + " is outside the " + std::to_string(screen.Width()) + "x" +
           std::to_string(screen.Height()) + " screen";
}

ParsedScriptLine ParseMove(const std::vector<std::string_view>& args, std::span<const Rect> screen)
{
    if (args.size() != 2) return Error("move: expected X Y");
    MoveCommand move;
    if (std::string error = ParsePosition(args, screen, move.position); !error.empty()) return Error("move: " + error);
    return Command(move);
}

std::optional<MouseButton> ParseButton(std::string_view name)
{
    // Button names are compared exactly, so "Left" is refused, unlike key names, where case does
    // not matter.
    if (name == "left") return MouseButton::Left;
    if (name == "right") return MouseButton::Right;
    if (name == "middle") return MouseButton::Middle;
    return std::nullopt;
}

ParsedScriptLine ParseClick(const std::vector<std::string_view>& args, std::span<const Rect> screen)
{
    if (args.size() != 2 && args.size() != 3) return Error("click: expected X Y [left|right|middle]");
    ClickCommand click;
    if (std::string error = ParsePosition(args, screen, click.position); !error.empty())
        return Error("click: " + error);
    // The position is checked before the button, so a line with both wrong reports the position.
    if (args.size() == 3) {
        std::optional<MouseButton> button = ParseButton(args[2]);
        if (!button) return Error("click: unknown button '" + std::string(args[2]) + "' (left, right or middle)");
        click.button = *button;
    }
    return Command(click);
}

ParsedScriptLine ParseKey(const std::vector<std::string_view>& args)
{
    // A key name cannot hold blanks: "Shift + a" splits into three words and is refused here.
    if (args.size() != 1) return Error("key: expected one key name");
    std::optional<KeyStroke> stroke = ParseKeyName(args[0]);
    if (!stroke) return Error("key: unknown key '" + std::string(args[0]) + "'");
    return Command(KeyCommand { *stroke });
}

std::string DescribeCharacter(char c)
{
    // "0x", two hex digits and the closing zero need five bytes, so eight are enough.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(c));
    return text;
}

ParsedScriptLine ParseType(std::string_view text)
{
    if (text.empty()) return Error("type: expected text after one blank");
    TypeCommand type;
    // Strokes keep the order of the text. A tab inside it has no entry in KeyForCharacter, so it
    // refuses the line with 0x09 in the message.
    for (char c : text) {
        std::optional<KeyStroke> stroke = KeyForCharacter(c);
        if (!stroke) return Error("type: cannot type character " + DescribeCharacter(c) + " (printable ASCII only)");
        type.strokes.push_back(*stroke);
    }
    return Command(std::move(type));
}

ParsedScriptLine ParseSnap(std::string_view rest)
{
    std::string_view file = TrimBlanks(rest);
    if (file.empty()) return Error("snap: expected a file name");
    // Copies the name, because file is a view into a line that the reader overwrites or drops.
    return Command(SnapCommand { std::string(file) });
}

}  // namespace

std::optional<KeyStroke> ParseKeyName(std::string_view name)
{
    KeyStroke stroke;
    bool repeated = false;
    // Strips prefixes in whatever order they come: "Ctrl+Shift+F1" becomes "Shift+F1", then "F1",
    // with both flags set. Each pass shortens name, so the loop ends.
    while (TakeModifier(name, stroke.modifiers, repeated)) {}
    if (repeated) return std::nullopt;
    std::optional<NamedKey> key = FindBaseKey(name);
    if (!key) return std::nullopt;
    stroke.virtualKey = key->virtualKey;
    // Needs the complete set of modifiers, so it comes after the loop: "Shift+a" gives 'A', but
    // "Ctrl+a" gives 0.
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
        // The index in shiftedDigits is the digit of the key: '!' is found at 1, which gives the
        // key '1' with Shift.
        stroke.virtualKey = static_cast<unsigned>('0' + digit);
        stroke.modifiers.shift = true;
    } else {
        for (const PunctuationKey& key : punctuationKeys) {
            if (c == key.plain || c == key.shifted) {
                stroke.virtualKey = key.virtualKey;
                // Shift follows from which column matched: '?' sets it and '/' leaves it off, both
                // with key 0xBF.
                stroke.modifiers.shift = c == key.shifted;
                return stroke;
            }
        }
        // Reached by control characters, including tab, and by bytes outside ASCII.
        return std::nullopt;
    }
    return stroke;
}

ParsedScriptLine ParseScriptLine(std::string_view line, std::span<const Rect> screen)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view content = line;
    while (!content.empty() && IsBlank(content.front())) content.remove_prefix(1);
    // The emptiness test comes first because front() on an empty view is not allowed. '#' starts a
    // comment only as the first character after leading blanks.
    if (TrimBlanks(content).empty() || content.front() == '#') return {};

    std::size_t wordEnd = 0;
    while (wordEnd < content.size() && !IsBlank(content[wordEnd])) ++wordEnd;
    std::string_view name = content.substr(0, wordEnd);
    // The text after the command word and the one blank that follows it.
    std::string_view rest = wordEnd < content.size() ? content.substr(wordEnd + 1) : std::string_view {};
    std::vector<std::string_view> args = SplitWords(rest);

    if (name == "wait") return ParseWait(args);
    if (name == "move") return ParseMove(args, screen);
    if (name == "click") return ParseClick(args, screen);
    if (name == "key") return ParseKey(args);
    // The raw rest keeps inner and trailing blanks, which args has lost.
    if (name == "type") return ParseType(rest);
    if (name == "snap") return ParseSnap(rest);
    if (name == "state") {
        if (!args.empty()) return Error("state: expected nothing after it");
        return Command(StateCommand {});
    }
    return Error("unknown command '" + std::string(name) + "'");
}

// Keeps a reference to the stream, which must outlive the reader, but owns its list of displays.
ScriptReader::ScriptReader(std::istream& input, std::vector<Rect> displays)
    : input_(input), displays_(std::move(displays))
{
}

ScriptStep ScriptReader::Next()
{
    std::string text;
    // ended_ is tested first, so after the end the stream is not read again, even if it could give
    // more. A last line without a line end is still read.
    while (!ended_ && std::getline(input_, text)) {
        ++lineNumber_;
        ParsedScriptLine parsed = ParseScriptLine(text, displays_);
        if (!parsed.error.empty()) {
            // An error does not end the script; the next call goes on with the following line. The
            // command field then holds a default WaitCommand, so callers must look at kind first.
            return { ScriptStep::Kind::Error, {}, lineNumber_, std::move(parsed.error) };
        }
        if (parsed.command) {
            return { ScriptStep::Kind::Command, std::move(*parsed.command), lineNumber_, {} };
        }
    }
    ended_ = true;
    return { ScriptStep::Kind::End, {}, lineNumber_, {} };
}

}  // namespace platform
