#include "settings/PasswordScrambler.h"

#include "platform/win/Random.h"

#include <array>
#include <cstring>

namespace {

// Codes below 32 are lifted by 128; then the code is folded into 33 to 126.
unsigned char Printable(unsigned code)
{
    if (code < 32) {
        code += 128;
    }
    while (code > 126) {
        code -= 64;
    }
    while (code < 33) {
        code += 32;
    }
    return static_cast<unsigned char>(code);
}

// The generator's seed for a password: (length * scrambleFactor) as a signed number, divided
// (toward zero) by the last character's code as an unsigned byte, which is never 0.
std::uint32_t ScrambleSeed(std::size_t length, unsigned char lastCharacter)
{
    auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(length) * scrambleFactor);
    return static_cast<std::uint32_t>(product / static_cast<std::int32_t>(lastCharacter));
}

}  // namespace

void ScramblePassword(const char* source, char* destination)
{
    // The whole password is copied first, so that destination may be source.
    std::array<unsigned char, passwordBufferSize> text {};
    std::size_t length = ::strnlen(source, passwordBufferSize - 1);
    std::memcpy(text.data(), source, length);
    if (length == 0) {
        destination[0] = '\0';
        return;
    }

    std::uint32_t savedState = randomState;
    randomState = ScrambleSeed(length, text[length - 1]);
    for (std::size_t i = 0; i + 1 < length; ++i) {
        text[i] = static_cast<unsigned char>(text[i] ^ RandomBelow(255));
    }
    randomState = savedState;
    // The last character gets no random byte: it is mixed with the length alone.
    text[length - 1] = static_cast<unsigned char>(text[length - 1] ^ (length & 127));

    for (std::size_t i = 0; i < length; ++i) {
        destination[i] = static_cast<char>(Printable(text[i]));
    }
    destination[length] = '\0';
}
