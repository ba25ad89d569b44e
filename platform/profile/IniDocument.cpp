#include "platform/profile/IniDocument.h"

#include "platform/base/AsciiText.h"

#include <utility>

namespace platform {
namespace {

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

IniDocument::IniDocument(std::string initialText)
    : text(std::move(initialText))
{
}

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
        if (inSection && line.kind == IniLineKind::Key && line.valueEnd > line.valueBegin
            && EqualsIgnoringAsciiCase(line.name, key)) {
            return true;
        }
    }
    return false;
}

bool IniDocument::CanHold(std::string_view section, std::string_view key, std::string_view value)
{
    std::string_view trimmedKey = TrimBlanks(key);
    return IsUsableName(section) && section.find(']') == std::string_view::npos && IsUsableName(key)
        && key.find('=') == std::string_view::npos && trimmedKey.front() != ';'
        && trimmedKey.front() != '[' && !HasLineBreak(value);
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
    std::string lines = "[" + std::string(section) + "]";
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
