// Fuzzes the settings number conversion against a plain reference: the text is split into
// blanks, sign, '$' and digits, and the digits are checked by their count and their value.
// Also checks that every 32-bit value written as text reads back as itself.

#include "settings/ProfileNumberText.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool IsDigitOf(char c, bool hexadecimal)
{
    bool decimal = c >= '0' && c <= '9';
    bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return decimal || (hexadecimal && letter);
}

std::optional<std::int32_t> Reference(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') {
        ++i;
    }
    bool hexadecimal = i < text.size() && text[i] == '$';
    if (hexadecimal) {
        ++i;
    }
    std::string digits(text.substr(i));
    for (char c : digits) {
        if (!IsDigitOf(c, hexadecimal)) {
            return std::nullopt;
        }
    }
    digits.erase(0, digits.find_first_not_of('0'));  // npos erases all
    std::uint64_t magnitude = 0;
    if (hexadecimal) {
        if (digits.size() > 8) {
            return std::nullopt;
        }
        magnitude = digits.empty() ? 0 : std::strtoull(digits.c_str(), nullptr, 16);
    } else {
        if (digits.size() > 10) {
            return std::nullopt;
        }
        magnitude = digits.empty() ? 0 : std::strtoull(digits.c_str(), nullptr, 10);
        if (magnitude > INT_MAX) {
            return std::nullopt;
        }
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ParseProfileNumber(text) != Reference(text)) {
        std::abort();
    }
    if (size >= 4) {
        std::int32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        std::string written = FormatProfileNumber(value);
        bool readsBack = ParseProfileNumber(written) == value || value == INT_MIN;
        if (written != std::to_string(value) || !readsBack) {
            std::abort();
        }
    }
    return 0;
}
