/*
 * Splits a line of resource text into words and quoted strings. SplitResourceLine skips blanks,
 * then hands the offset at to ReadQuoted or ReadWord, which moves it past the token it reads. The
 * loop ends at the end of the line, at a comment, or at the first error; after an error, tokens
 * still holds those read before it.
 */
#include "platform/resource/ResourceLineTokens.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

int ColumnOf(std::size_t offset) { return static_cast<int>(offset) + 1; }

// Reads the string that opens at line[at] (a '"'); on success at is just past
// its closing quote.
bool ReadQuoted(std::string_view line, std::size_t& at, ResourceToken& token, std::string& error)
{
    token.quoted = true;
    // The opening offset is kept for the unterminated message, because at moves on.
    std::size_t open = at++;
    while (at < line.size()) {
        char c = line[at++];
        if (c == '"') {
            return true;
        }
        if (c != '\\') {
            token.text += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the string counts as
        // unterminated.
        if (at == line.size()) {
            break;
        }
        char escaped = line[at++];
        if (escaped != '"' && escaped != '\\') {
            // at has passed both the backslash and the character after it, so at - 2 is the
            // backslash: at offset 4 it is reported as column 5.
            error = "unknown escape \\" + std::string(1, escaped) + " at column " + std::to_string(ColumnOf(at - 2));
            return false;
        }
        token.text += escaped;
    }
    error = "unterminated string starting at column " + std::to_string(ColumnOf(open));
    return false;
}

// Only a blank ends a word, so a#b is one token and its '#' starts no comment.
void ReadWord(std::string_view line, std::size_t& at, ResourceToken& token)
{
    while (at < line.size() && !IsBlank(line[at])) {
        token.text += line[at++];
    }
}

}  // namespace

bool SplitResourceLine(std::string_view line, std::vector<ResourceToken>& tokens, std::string& error)
{
    tokens.clear();
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        if (at == line.size() || line[at] == '#') {
            return true;
        }
        ResourceToken token;
        token.column = ColumnOf(at);
        if (line[at] == '"') {
            if (!ReadQuoted(line, at, token, error)) {
                return false;
            }
            // A string must stand apart: "a"b is refused, and so is "a"#note.
            if (at < line.size() && !IsBlank(line[at])) {
                error = "blank expected after the string at column " + std::to_string(token.column);
                return false;
            }
        } else {
            ReadWord(line, at, token);
        }
        tokens.push_back(std::move(token));
    }
}

}  // namespace platform
