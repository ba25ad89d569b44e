/*
 * Reads a module definition text line by line and collects the module's name and description. Run
 * cuts and counts the lines, ReadLine picks a statement by its first word, and ReadName or
 * ReadDescription fills definition_. Fail records a message with the current line, and its false
 * travels back up to Run, which stops at the first problem. The state is not reset by Run, so
 * ParseModuleDefinition makes a fresh reader for each text.
 */
#include "platform/resource/ModuleDefinition.h"

namespace platform {
namespace {

// '\r' counts as a blank so that lines ending in CR LF read the same as those ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view SkipBlanks(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    return text.substr(first);
}

// Cuts the first word off text and leaves text at the next non-blank character. ReadDescription
// relies on this to find its opening quote at the front.
std::string_view TakeWord(std::string_view& text)
{
    text = SkipBlanks(text);
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) {
        ++end;
    }
    std::string_view word = text.substr(0, end);
    text = SkipBlanks(text.substr(end));
    return word;
}

// Only word is folded to upper case, so keyword must be given in upper case.
bool SameKeyword(std::string_view word, std::string_view keyword)
{
    if (word.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = (word[i] >= 'a' && word[i] <= 'z') ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
        if (c != keyword[i]) {
            return false;
        }
    }
    return true;
}

// The text up to a ';' that is outside quotes.
std::string_view WithoutComment(std::string_view line)
{
    // Holds the open quote character, 0 outside quotes. Only the same character closes it, so the
    // apostrophe in "it's; here" does not end the text and the ';' is kept.
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (quote != 0) {
            quote = line[i] == quote ? 0 : quote;
        } else if (line[i] == '\'' || line[i] == '"') {
            quote = line[i];
        } else if (line[i] == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

class ModuleDefinitionReader {
public:
    ModuleDefinitionResult Run(std::string_view text);

private:
    bool ReadLine(std::string_view line);
    bool ReadName(std::string_view rest);
    bool ReadDescription(std::string_view rest);
    bool Fail(std::string message);

    int line_ = 0;
    bool haveName_ = false;
    bool haveDescription_ = false;
    ModuleDefinition definition_;
    std::optional<ResourceParseError> error_;
};

ModuleDefinitionResult ModuleDefinitionReader::Run(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t newline = text.find('\n', at);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        ++line_;
        if (!ReadLine(text.substr(at, end - at))) {
            return { ModuleDefinition(), error_ };
        }
        // For a last line without a newline, end is the text's size, so this steps past it and
        // ends the loop. A text that ends in a newline gets no extra empty line.
        at = end + 1;
    }
    if (!haveName_ || !haveDescription_) {
        // Reported after the loop, so the line number is that of the last line, or 0 for an empty
        // text. When both statements are missing, NAME is the one reported.
        Fail(!haveName_ ? "no NAME statement" : "no DESCRIPTION statement");
        return { ModuleDefinition(), error_ };
    }
    return { definition_, std::nullopt };
}

bool ModuleDefinitionReader::ReadLine(std::string_view line)
{
    // Lines that start with a blank continue a statement (EXPORTS entries and
    // the like), which is skipped.
    if (line.empty() || IsBlank(line.front())) {
        return true;
    }
    std::string_view rest = WithoutComment(line);
    std::string_view keyword = TakeWord(rest);
    if (SameKeyword(keyword, "NAME")) {
        return ReadName(rest);
    }
    if (SameKeyword(keyword, "DESCRIPTION")) {
        return ReadDescription(rest);
    }
    return true;
}

bool ModuleDefinitionReader::ReadName(std::string_view rest)
{
    if (haveName_) {
        return Fail("NAME given twice");
    }
    // Only the first word is the name; anything after it on the line is ignored.
    std::string_view name = TakeWord(rest);
    if (name.empty()) {
        return Fail("NAME without a module name");
    }
    definition_.name = std::string(name);
    haveName_ = true;
    return true;
}

bool ModuleDefinitionReader::ReadDescription(std::string_view rest)
{
    if (haveDescription_) {
        return Fail("DESCRIPTION given twice");
    }
    if (rest.empty() || (rest.front() != '\'' && rest.front() != '"')) {
        return Fail("DESCRIPTION needs a quoted text");
    }
    // The closing quote must be the same character as the opening one. For 'Abc' close is 4, and
    // the substr(1, 3) below gives Abc; '' gives an empty description, which is accepted.
    std::size_t close = rest.find(rest.front(), 1);
    if (close == std::string_view::npos) {
        return Fail("unterminated DESCRIPTION text");
    }
    // A trailing comment is already gone, since ReadLine removed it, so only blanks may remain
    // here.
    if (!SkipBlanks(rest.substr(close + 1)).empty()) {
        return Fail("text after the DESCRIPTION's closing quote");
    }
    definition_.description = std::string(rest.substr(1, close - 1));
    haveDescription_ = true;
    return true;
}

bool ModuleDefinitionReader::Fail(std::string message)
{
    error_ = ResourceParseError{ line_, std::move(message) };
    return false;
}

}  // namespace

ModuleDefinitionResult ParseModuleDefinition(std::string_view text)
{
    return ModuleDefinitionReader().Run(text);
}

}  // namespace platform
