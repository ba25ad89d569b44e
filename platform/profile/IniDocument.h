#pragma once
// IniDocument: an INI text kept as the bytes it was read from, with the lookup and the one edit
// that the profile calls need. An edit changes one line, or adds lines, and keeps every other
// byte: comments, order, odd spacing, CRLF or LF line ends, a missing final newline, and a
// UTF-8 byte-order mark, which is kept at the start and not taken for part of the first line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One line of an INI text: where it lies in the text and what it holds.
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

class IniDocument {
public:
    explicit IniDocument(std::string text);

    const std::string& Text() const { return text; }

    // The value of the first key of that name in the first section of that name, blanks
    // trimmed; nullopt when either is missing. Names match without regard to ASCII case.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Whether some section, not only the first of its name, has the key with a non-empty value.
    bool HasValueInAnySection(std::string_view key) const;

    // Whether Set can store these: names that are not blank, no line break anywhere, no ']' in
    // the section name, and a key that has no '=' and does not start like a comment or a section.
    static bool CanHold(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the value of the key Find would report, or adds the key at the end of that
    // section's keys, or adds the section at the end of the text. False, and nothing changed,
    // when CanHold refuses.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

private:
    // Where the key lies, or where it would be added.
    struct Location {
        bool sectionFound = false;
        std::optional<IniLine> keyLine;
        IniLine lastLineOfSection;  // the last key line of the section, else its header
    };

    std::size_t BodyBegin() const;
    Location Locate(std::string_view section, std::string_view key) const;
    std::string_view LineEndStyle() const;
    void InsertAfter(const IniLine& line, std::string_view newLine);
    void AppendSection(std::string_view section, std::string_view newKeyLine);
    void AppendLines(std::string_view lines);

    std::string text;
};

}  // namespace platform
