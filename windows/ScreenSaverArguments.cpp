/*
 * Turns the argument text into a start mode, the program's own command line and a window number.
 * The first word picks the mode through SwitchLetter; the number comes from that word or the one
 * after it.
 */
#include "windows/ScreenSaverArguments.h"

#include <charconv>

namespace {

bool IsBlank(char c)
{
    // Unsigned, so that bytes from 128 up do not turn negative and are not taken for blanks.
    auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view FirstWord(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return text.substr(0, end);
}

// The window handle in decimal, as the system writes it; 0 when there is none.
std::uintptr_t WindowNumber(std::string_view text)
{
    std::uintptr_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12x", an empty text or an overflow gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The switch letter of "/x", "-x", "/x:..." or "/x ..." in lower case; 0 for anything else.
char SwitchLetter(std::string_view word)
{
    if (word.size() < 2 || (word[0] != '/' && word[0] != '-')) return 0;
    // Keeps longer words from passing as switches: "/setup" gives 0, "/s:1" gives 's'.
    if (word.size() > 2 && word[2] != ':') return 0;
    char letter = word[1];
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

SaverStart ReadScreenSaverArguments(std::string_view arguments)
{
    std::string_view rest = SkipBlanks(arguments);
    std::string_view word = FirstWord(rest);
    std::string_view after = SkipBlanks(rest.substr(word.size()));
    // "/c:123" yields "123" from the word itself; "/c 123" and "/c: 123" take the next word.
    std::string_view handle = word.size() > 3 ? word.substr(3) : FirstWord(after);
    switch (word.empty() ? 'c' : SwitchLetter(word)) {
    case 's': return { SaverStartMode::Saver, "/s", 0 };
    case 'c': return { SaverStartMode::Setup, "/c", WindowNumber(handle) };
    case 'p': return { SaverStartMode::Preview, "/s", WindowNumber(handle) };
    default: return { SaverStartMode::Saver, std::string(arguments), 0 };
    }
}
