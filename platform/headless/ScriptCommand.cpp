/*
 * Turns one line of script text into a typed command or an error message, without carrying
 * anything out. ParseScriptLine cuts the line into a command word and the rest, then hands on
 * either the rest split into words (wait, move, click, key) or the raw rest (type, snap), where
 * inner blanks count. The parsers build their result through Command or Error, so one of the two
 * result fields is filled; a result with both empty stands for a blank line or a comment.
 */
#include "platform/headless/ScriptCommand.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The words are views into text, so they last only as long as the caller's line. A run of blanks
// is one separator: "10  20 " gives "10" and "20".
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        std::size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) ++at;
        // Trailing blanks leave at equal to start, and this test keeps them from adding an empty
        // word.
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    Number value {};
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole word: "12x" stops at 'x' and fails, as do an empty text and
    // a value too large for Number.
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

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
    // Reading 32 bits sets the upper limit although the command stores 64, so 4294967296 is
    // refused, and so is -1.
    std::optional<std::uint32_t> ms = args.size() == 1 ? ParseNumber<std::uint32_t>(args[0]) : std::nullopt;
    if (!ms) return Error("wait: expected a number of milliseconds from 0 to 4294967295");
    return Command(WaitCommand { *ms });
}

// Reads X and Y from args[0] and args[1] into position; returns an error message or "".
std::string ParsePosition(const std::vector<std::string_view>& args, std::span<const Rect> displays, Point& position)
{
    // Both callers check the word count first, so args[0] and args[1] exist.
    std::optional<int> x = ParseNumber<int>(args[0]);
    std::optional<int> y = ParseNumber<int>(args[1]);
    if (!x || !y) return "expected whole numbers X Y";
    position = { *x, *y };
    for (const Rect& display : displays) {
        if (display.Contains(position)) return {};
    }
    std::string where = std::to_string(*x) + "," + std::to_string(*y);
    // This return also takes an empty list of displays, for which front() below would be invalid.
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
    if (name == "left") return MouseButton::Left;
    if (name == "right") return MouseButton::Right;
    if (name == "middle") return MouseButton::Middle;
    return std::nullopt;
}

ParsedScriptLine ParseClick(const std::vector<std::string_view>& args, std::span<const Rect> screen)
{
    if (args.size() != 2 && args.size() != 3) return Error("click: expected X Y [left|right|middle]");
    ClickCommand click;
    if (std::string error = ParsePosition(args, screen, click.position); !error.empty()) return Error("click: " + error);
    // Without a third word the button stays at ClickCommand's default, Left.
    if (args.size() == 3) {
        std::optional<MouseButton> button = ParseButton(args[2]);
        if (!button) return Error("click: unknown button '" + std::string(args[2]) + "' (left, right or middle)");
        click.button = *button;
    }
    return Command(click);
}

ParsedScriptLine ParseKey(const std::vector<std::string_view>& args)
{
    if (args.size() != 1) return Error("key: expected one key name");
    std::optional<KeyStroke> stroke = ParseKeyName(args[0]);
    if (!stroke) return Error("key: unknown key '" + std::string(args[0]) + "'");
    return Command(KeyCommand { *stroke });
}

std::string DescribeCharacter(char c)
{
    char text[8];
    // Without the cast a negative char would be widened with its sign, and byte E9 would print as
    // 0xFFFFFFE9.
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(c));
    return text;
}

ParsedScriptLine ParseType(std::string_view text)
{
    if (text.empty()) return Error("type: expected text after one blank");
    TypeCommand type;
    // One character without a key refuses the whole line, so a text is not typed in part.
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
    return Command(SnapCommand { std::string(file) });
}

}  // namespace

ParsedScriptLine ParseScriptLine(std::string_view line, std::span<const Rect> screen)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only leading blanks go here, because trailing ones are part of the text that type enters.
    std::string_view content = line;
    while (!content.empty() && IsBlank(content.front())) content.remove_prefix(1);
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
    // Takes rest instead of args, so blanks after the first are typed too: "type  a" with two
    // blanks gives strokes for ' ' and 'a'.
    if (name == "type") return ParseType(rest);
    if (name == "snap") return ParseSnap(rest);
    if (name == "state") {
        if (!args.empty()) return Error("state: expected nothing after it");
        return Command(StateCommand {});
    }
    return Error("unknown command '" + std::string(name) + "'");
}

}  // namespace platform
