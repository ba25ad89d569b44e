// Fuzzes the headless script reader with any bytes: it never crashes, reads
// every line once and in order, and gives each line that is neither blank nor
// a comment as a command or as an error, each with that line's number. Ending
// is for good. Commands are checked against the line's own text: positions on
// the screen, one key per character typed, the milliseconds waited.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/headless/ScriptReader.h"

namespace {

const platform::Rect screen { 0, 0, 640, 480 };

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The lines as std::getline cuts them: a last line without its line end still counts.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The line without its final carriage return and its outer blanks.
std::string_view Content(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

bool OnScreen(const platform::Point& p)
{
    return p.x >= screen.left && p.x < screen.right && p.y >= screen.top && p.y < screen.bottom;
}

bool StartsWith(std::string_view text, std::string_view word)
{
    return text.substr(0, word.size()) == word;
}

void CheckCommand(const platform::ScriptCommand& command, std::string_view line)
{
    std::string_view content = Content(line);
    if (const auto* move = std::get_if<platform::MoveCommand>(&command)) {
        Check(StartsWith(content, "move") && OnScreen(move->position));
    } else if (const auto* click = std::get_if<platform::ClickCommand>(&command)) {
        Check(StartsWith(content, "click") && OnScreen(click->position));
    } else if (const auto* type = std::get_if<platform::TypeCommand>(&command)) {
        // The text is the rest of the line after "type" and one blank (a space
        // or a tab), blanks and all: one key for each character.
        std::string_view raw = line;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::size_t at = raw.find("type");
        Check(at != std::string_view::npos && at + 4 < raw.size() && IsBlank(raw[at + 4]));
        Check(!type->strokes.empty() && type->strokes.size() == raw.size() - at - 5);
        for (const platform::KeyStroke& stroke : type->strokes)
            Check(static_cast<unsigned char>(stroke.character) >= 0x20 &&
                  static_cast<unsigned char>(stroke.character) <= 0x7E);
    } else if (const auto* wait = std::get_if<platform::WaitCommand>(&command)) {
        Check(StartsWith(content, "wait"));
        std::istringstream words { std::string(content) };
        std::string word;
        std::uint64_t milliseconds = 0;
        words >> word >> milliseconds;
        Check(wait->milliseconds == milliseconds && milliseconds <= 4294967295ULL);
    } else if (std::holds_alternative<platform::KeyCommand>(command)) {
        Check(StartsWith(content, "key"));
    } else if (std::holds_alternative<platform::SnapCommand>(command)) {
        Check(StartsWith(content, "snap"));
    } else {
        Check(content == "state");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = Lines(text);
    std::istringstream input { std::string(text) };
    platform::ScriptReader reader(input, screen);

    std::size_t expected = 0;  // index of the next line the reader must report
    for (;;) {
        platform::ScriptStep step = reader.Next();
        if (step.kind == platform::ScriptStep::Kind::End) break;
        // Lines skipped on the way are blank lines or comments.
        Check(step.line >= 1 && static_cast<std::size_t>(step.line) <= lines.size());
        for (; expected + 1 < static_cast<std::size_t>(step.line); ++expected) {
            std::string_view content = Content(lines[expected]);
            Check(content.empty() || content.front() == '#');
        }
        Check(expected + 1 == static_cast<std::size_t>(step.line));
        std::string_view content = Content(lines[expected]);
        Check(!content.empty() && content.front() != '#');
        if (step.kind == platform::ScriptStep::Kind::Error) {
            Check(!step.error.empty());
        } else {
            CheckCommand(step.command, lines[expected]);
        }
        ++expected;
    }
    for (; expected < lines.size(); ++expected) {
        std::string_view content = Content(lines[expected]);
        Check(content.empty() || content.front() == '#');
    }
    Check(reader.Next().kind == platform::ScriptStep::Kind::End);
    return 0;
}
