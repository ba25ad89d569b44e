#pragma once
// The headless script: one command a line (wait, move, click, key, type,
// snap, state), the parser of one line, and the reader that reads a script one
// line at a time, only when the next command is asked for, so that what the
// program does between lines can still depend on its input (modal dialogs read
// their keys from the lines after the one that opened them).

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/gfx/Rect.h"

namespace platform {

// One key press of the script: the virtual key, the modifiers held and the
// character the key types. `key` names it ("Shift+F1", "Return", "a"); `type`
// turns each character of its text into one, as a US keyboard does.
struct KeyStroke {
    unsigned virtualKey = 0;
    KeyModifiers modifiers;
    char character = 0;  // 0: the key types nothing
};

// A key name with any of the prefixes "Shift+", "Ctrl+" and "Alt+", matched
// without regard to case. nullopt for an unknown name or a repeated prefix.
std::optional<KeyStroke> ParseKeyName(std::string_view name);

// The key (and Shift) that types a printable ASCII character on a US keyboard.
std::optional<KeyStroke> KeyForCharacter(char c);

// The commands of a script, one a line.
struct WaitCommand {
    std::uint64_t milliseconds = 0;
};
struct MoveCommand {
    Point position;
};
struct ClickCommand {
    Point position;
    MouseButton button = MouseButton::Left;
};
struct KeyCommand {
    KeyStroke stroke;
};
struct TypeCommand {
    std::vector<KeyStroke> strokes;  // one per character of the text
};
struct SnapCommand {
    std::string file;
};
struct StateCommand {};

using ScriptCommand =
    std::variant<WaitCommand, MoveCommand, ClickCommand, KeyCommand, TypeCommand, SnapCommand, StateCommand>;

struct ParsedScriptLine {
    std::optional<ScriptCommand> command;  // nullopt without error: a blank line or a comment
    std::string error;                     // not empty: what is wrong with the line
};

// Parses one line (without its line end; a final '\r' is ignored). Positions
// must lie on one of the displays (the screen alone, or the primary first).
ParsedScriptLine ParseScriptLine(std::string_view line, std::span<const Rect> displays);
inline ParsedScriptLine ParseScriptLine(std::string_view line, const Rect& screen)
{
    return ParseScriptLine(line, std::span<const Rect>(&screen, 1));
}

// What the reader gives for the next line that is neither blank nor a comment.
struct ScriptStep {
    enum class Kind { Command, End, Error };
    Kind kind = Kind::End;
    ScriptCommand command;  // Kind::Command
    int line = 0;           // the number of the line read last, from 1
    std::string error;      // Kind::Error: what is wrong with that line
};

class ScriptReader {
public:
    // Positions must lie on one of `displays`.
    ScriptReader(std::istream& input, std::vector<Rect> displays);
    ScriptReader(std::istream& input, Rect screen) : ScriptReader(input, std::vector<Rect> { screen }) {}

    // The next command, skipping blank lines and comments; End once the input
    // is used up, and from then on.
    ScriptStep Next();

    int LineNumber() const { return lineNumber_; }

private:
    std::istream& input_;
    std::vector<Rect> displays_;
    int lineNumber_ = 0;
    bool ended_ = false;
};

}  // namespace platform
