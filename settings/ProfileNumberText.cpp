#include "settings/ProfileNumberText.h"

namespace {

// The value of c as a digit of the base, or -1.
int DigitValue(char c, unsigned base)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Decimal values may not pass the largest positive number; hexadecimal ones may fill all 32
// bits but lose none.
bool AppendDigit(std::uint32_t& value, unsigned digit, unsigned base)
{
    constexpr std::uint32_t largestDecimal = 2147483647u;
    if (base == 10) {
        if (value > (largestDecimal - digit) / 10) {
            return false;
        }
    } else if (value > 0x0FFFFFFFu) {
        return false;
    }
    value = value * base + digit;
    return true;
}

}  // namespace

std::optional<std::int32_t> ParseProfileNumber(std::string_view text)
{
    std::size_t position = text.find_first_not_of(' ');
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    bool negative = text[position] == '-';
    if (text[position] == '-' || text[position] == '+') {
        ++position;
    }
    unsigned base = 10;
    if (position < text.size() && text[position] == '$') {
        base = 16;
        ++position;
    }
    std::uint32_t value = 0;
    for (; position < text.size(); ++position) {
        int digit = DigitValue(text[position], base);
        if (digit < 0) {
            return std::nullopt;  // a character behind the digits
        }
        if (!AppendDigit(value, static_cast<unsigned>(digit), base)) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = 0u - value;  // two's complement
    }
    return static_cast<std::int32_t>(value);
}

std::string FormatProfileNumber(std::int32_t value)
{
    return std::to_string(value);
}
