#pragma once
// The text form of the numbers kept in the settings file: what a value may look like when it is
// read, and the one form in which it is written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The whole text as a signed 32-bit number: leading spaces (not tabs), an optional sign, then
// decimal digits or '$' and hexadecimal digits, and nothing after them. Decimal magnitudes above
// 2147483647 and hexadecimal values beyond 32 bits fail; a hexadecimal value is a bit pattern, so
// "$FFFFFFFF" is -1. A sign or '$' with no digit gives 0. nullopt when the text does not convert.
std::optional<std::int32_t> ParseProfileNumber(std::string_view text);

// The decimal text: '-' for negative values, no plus sign, no leading zeros, no blanks.
std::string FormatProfileNumber(std::int32_t value);
