#pragma once
// Byte-text helpers: blanks and ASCII case, nothing locale-dependent.

#include <algorithm>
#include <string_view>

namespace platform {

// Space and tab: what the INI service trims around names and values.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A-Z to a-z and a-z to A-Z; every other byte as it is.
constexpr char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text without its leading and trailing blanks.
constexpr std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Equal when A-Z and a-z are taken as the same; every other byte must match exactly.
constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace platform
