#pragma once
// One line of an INI text: where it lies in the text and what it holds.

#include <cstddef>
#include <string_view>

namespace platform {

enum class IniLineKind {
    Blank,    // nothing but blanks
    Comment,  // first non-blank is ';'
    Section,  // first non-blank is '[': the name runs to the first ']' or the line's end
    Key,      // any other line with a '=': the key before the first '=', the value after it
    Other,    // text without '=': ignored
};

struct IniLine {
    std::size_t begin = 0;       // offset of the line's first byte in the text
    std::size_t contentEnd = 0;  // end of the line's text, before its line end
    std::size_t end = 0;         // after the line end ("\n", "\r\n", or a final "\r"), or the text's end
    IniLineKind kind = IniLineKind::Blank;
    std::string_view name;       // Section and Key lines: the name, blanks trimmed
    std::size_t valueBegin = 0;  // Key lines: the value with blanks trimmed is text[valueBegin, valueEnd)
    std::size_t valueEnd = 0;

    bool HasLineEnd(std::string_view text) const { return end > contentEnd && text[end - 1] == '\n'; }
};

// Reads the line that starts at offset begin of text; begin must be less than text.size().
IniLine ReadIniLine(std::string_view text, std::size_t begin);

}  // namespace platform
