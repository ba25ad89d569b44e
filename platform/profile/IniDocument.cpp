#include "platform/profile/IniDocument.h"

#include "platform/base/AsciiText.h"

#include <cstring>
#include <utility>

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
    std::size_t valueOffset = value.empty() ? afterEquals.size()
                                            : static_cast<std::size_t>(value.data() - afterEquals.data());
    line.valueBegin = line.begin + equals + 1 + valueOffset;
    line.valueEnd = line.valueBegin + value.size();
}

// Reads the line that starts at offset begin of text; begin must be less than text.size().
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
        ClassifySection(content.substr(static_cast<std::size_t>(trimmed.data() - content.data())), line);
    } else if (std::size_t equals = content.find('='); equals != std::string_view::npos) {
        ClassifyKey(content, equals, line);
    } else {
        line.kind = IniLineKind::Other;
    }
    return line;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsUsableName(std::string_view name)
{
    return !TrimBlanks(name).empty() && !HasLineBreak(name);
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string KeyLineText(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

}  // namespace

IniDocument::IniDocument(std::string initialText) : text(std::move(initialText)) {}

// Where the first line starts: after a byte-order mark, if the text has one.
std::size_t IniDocument::BodyBegin() const
{
    return std::string_view(text).starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
}

IniDocument::Location IniDocument::Locate(std::string_view section, std::string_view key) const
{
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    Location location;
    for (std::size_t offset = BodyBegin(); offset < text.size();) {
        IniLine line = ReadIniLine(text, offset);
        offset = line.end;
        if (line.kind == IniLineKind::Section) {
            if (location.sectionFound) {
                break;  // the first section of that name has ended: later duplicates do not count
            }
            if (EqualsIgnoringAsciiCase(line.name, section)) {
                location.sectionFound = true;
                location.lastLineOfSection = line;
            }
        } else if (location.sectionFound && line.kind == IniLineKind::Key) {
            location.lastLineOfSection = line;
            if (EqualsIgnoringAsciiCase(line.name, key)) {
                location.keyLine = line;
                break;
            }
        }
    }
    return location;
}

std::optional<std::string_view> IniDocument::Find(std::string_view section, std::string_view key) const
{
    if (TrimBlanks(section).empty() || TrimBlanks(key).empty()) {
        return std::nullopt;
    }
    Location location = Locate(section, key);
    if (!location.keyLine) {
        return std::nullopt;
    }
    const IniLine& line = *location.keyLine;
    return std::string_view(text).substr(line.valueBegin, line.valueEnd - line.valueBegin);
}

bool IniDocument::HasValueInAnySection(std::string_view key) const
{
    bool inSection = false;
    for (std::size_t offset = BodyBegin(); offset < text.size();) {
        IniLine line = ReadIniLine(text, offset);
        offset = line.end;
        inSection = inSection || line.kind == IniLineKind::Section;
        if (inSection && line.kind == IniLineKind::Key && line.valueEnd > line.valueBegin &&
            EqualsIgnoringAsciiCase(line.name, key)) {
            return true;
        }
    }
    return false;
}

bool IniDocument::CanHold(std::string_view section, std::string_view key, std::string_view value)
{
    std::string_view trimmedKey = TrimBlanks(key);
    return IsUsableName(section) && section.find(']') == std::string_view::npos && IsUsableName(key) &&
           key.find('=') == std::string_view::npos && trimmedKey.front() != ';' && trimmedKey.front() != '[' &&
           !HasLineBreak(value);
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (!CanHold(section, key, value)) {
        return false;
    }
    Location location = Locate(section, key);
    if (location.keyLine) {
        const IniLine& line = *location.keyLine;
        text.replace(line.valueBegin, line.valueEnd - line.valueBegin, value);
    } else if (location.sectionFound) {
        InsertAfter(location.lastLineOfSection, KeyLineText(key, value));
    } else {
        AppendSection(section, KeyLineText(key, value));
    }
    return true;
}

// The line end of the first line that has one; LF for a text without any.
std::string_view IniDocument::LineEndStyle() const
{
    std::size_t newline = text.find('\n');
    if (newline != std::string::npos && newline > 0 && text[newline - 1] == '\r') {
        return "\r\n";
    }
    return "\n";
}

void IniDocument::InsertAfter(const IniLine& line, std::string_view newLine)
{
    if (line.HasLineEnd(text)) {
        text.insert(line.end, std::string(newLine) + std::string(LineEndStyle()));
    } else {
        AppendLines(newLine);  // only the last line can lack a line end
    }
}

void IniDocument::AppendSection(std::string_view section, std::string_view newKeyLine)
{
    // Built by appends: GCC 12 takes "[" + std::string&& for an overlapping copy (-Wrestrict).
    std::string lines(1, '[');
    lines += section;
    lines += ']';
    lines += LineEndStyle();
    lines += newKeyLine;
    AppendLines(lines);
}

// A text without a final newline keeps lacking one: the old last line gets the line end, and
// the new last line goes without. A lone final '\r' is half a line end and gets its '\n'.
void IniDocument::AppendLines(std::string_view lines)
{
    std::string lineEnd(LineEndStyle());
    if (text.size() == BodyBegin() || text.back() == '\n') {
        text += lines;
        text += lineEnd;
        return;
    }
    text += text.back() == '\r' ? std::string("\n") : lineEnd;
    text += lines;
}

}  // namespace platform
