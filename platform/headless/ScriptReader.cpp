#include "platform/headless/ScriptReader.h"

namespace platform {

ScriptReader::ScriptReader(std::istream& input, Rect screen) : input_(input), screen_(screen) {}

ScriptStep ScriptReader::Next()
{
    std::string text;
    while (!ended_ && std::getline(input_, text)) {
        ++lineNumber_;
        ParsedScriptLine parsed = ParseScriptLine(text, screen_);
        if (!parsed.error.empty()) {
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
