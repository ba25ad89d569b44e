#pragma once
// The commands of a headless script, one per line, and the parser of one line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/gfx/Rect.h"
#include "platform/headless/KeyStroke.h"

namespace platform {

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
struct StateCommand {
};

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

}  // namespace platform
