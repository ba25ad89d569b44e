#pragma once
// Byte-text helpers of the INI service: blanks and ASCII case, nothing locale-dependent.

#include <string_view>

namespace platform {

// Space and tab: what the INI service trims around names and values.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// Equal when A-Z and a-z are taken as the same; every other byte must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform
