#pragma once
// Reads a headless script one line at a time, only when the next command is
// asked for, so that what the program does between lines can still depend on
// its input (modal dialogs read their keys from the lines after the one that
// opened them).

#include <istream>
#include <string>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/headless/ScriptCommand.h"

namespace platform {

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
