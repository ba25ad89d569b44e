#include "platform/headless/ScriptReader.h"

#include <utility>

namespace platform {

ScriptReader::ScriptReader(std::istream& input, std::vector<Rect> displays)
    : input_(input), displays_(std::move(displays))
{
}

ScriptStep ScriptReader::Next()
{
    std::string text;
    while (!ended_ && std::getline(input_, text)) {
        ++lineNumber_;
        ParsedScriptLine parsed = ParseScriptLine(text, displays_);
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
