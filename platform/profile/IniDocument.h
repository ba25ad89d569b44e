#pragma once
// IniDocument: an INI text kept as the bytes it was read from, with the lookup and the one edit
// that the profile calls need. An edit changes one line, or adds lines, and keeps every other
// byte: comments, order, odd spacing, CRLF or LF line ends, a missing final newline, and a
// UTF-8 byte-order mark, which is kept at the start and not taken for part of the first line.

#include "platform/profile/IniLine.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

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
