/*
 * Turns the bytes at one offset into an IniLine: the line's extent is found first, then its first
 * non-blank byte, or failing that an '=', decides the kind. Names are views into the caller's
 * text, so they hold only while that text is unchanged; values are offsets from its start. Passing
 * a line's end as the next begin walks the text.
 */
#include "platform/profile/IniLine.h"

#include "platform/base/AsciiText.h"

#include <cstring>

namespace platform {
namespace {

// Sets end and contentEnd. A '\r' before the '\n', or at the very end of the text, belongs to
// the line end, so that CRLF files read like LF files.
void FindLineEnd(std::string_view text, IniLine& line)
{
    const void* newline = std::memchr(text.data() + line.begin, '\n', text.size() - line.begin);
    if (newline) {
        line.end = static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) + 1;
        line.contentEnd = line.end - 1;
    } else {
        line.end = text.size();
        line.contentEnd = line.end;
    }
    // For "a=1\r\n" at offset 0, end is 5 and contentEnd drops from 4 to 3.
    if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r') {
        --line.contentEnd;
    }
}

void ClassifySection(std::string_view content, IniLine& line)
{
    std::string_view inside = content.substr(1);
    inside = inside.substr(0, inside.find(']'));
    line.kind = IniLineKind::Section;
    line.name = TrimBlanks(inside);
}

void ClassifyKey(std::string_view content, std::size_t equals, IniLine& line)
{
    line.kind = IniLineKind::Key;
    line.name = TrimBlanks(content.substr(0, equals));
    std::string_view afterEquals = content.substr(equals + 1);
    std::string_view value = TrimBlanks(afterEquals);
    // An empty value is placed after any blanks, at the end of the content: "k=  " at offset 0
    // gives 4 for both valueBegin and valueEnd.
    std::size_t valueOffset = value.empty() ? afterEquals.size()
                                            : static_cast<std::size_t>(value.data() - afterEquals.data());
    line.valueBegin = line.begin + equals + 1 + valueOffset;
    line.valueEnd = line.valueBegin + value.size();
}

}  // namespace

IniLine ReadIniLine(std::string_view text, std::size_t begin)
{
    IniLine line;
    line.begin = begin;
    FindLineEnd(text, line);
    std::string_view content = text.substr(begin, line.contentEnd - begin);
    std::string_view trimmed = TrimBlanks(content);
    if (trimmed.empty()) {
        line.kind = IniLineKind::Blank;
    } else if (trimmed.front() == ';') {
        line.kind = IniLineKind::Comment;
    } else if (trimmed.front() == '[') {
        // Leading blanks are cut first because ClassifySection drops one byte, which must be the
        // '['.
        ClassifySection(content.substr(static_cast<std::size_t>(trimmed.data() - content.data())), line);
    } else if (std::size_t equals = content.find('='); equals != std::string_view::npos) {
        ClassifyKey(content, equals, line);
    } else {
        line.kind = IniLineKind::Other;
    }
    return line;
}

}  // namespace platform
