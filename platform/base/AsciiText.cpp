/*
 * Trims blanks from byte text and compares it without regard to ASCII case. A trimmed view still
 * points into the caller's characters and must not outlive them.
 */
#include "platform/base/AsciiText.h"

#include <algorithm>

namespace platform {
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace platform
