#include "platform/win/Random.h"

#include "platform/base/TimeOfDay.h"

std::uint32_t randomState = 0;

namespace {

// A full-period linear congruential step modulo 2^32 (unsigned wrap-around).
void StepRandom()
{
    constexpr std::uint32_t multiplier = 0x08088405u;  // 134775813
    randomState = randomState * multiplier + 1u;
}

}  // namespace

std::uint16_t RandomBelow(std::uint16_t n)
{
    StepRandom();
    // Only the top 16 bits of the state take part: (h * n) div 65536.
    std::uint32_t high = randomState >> 16;
    return static_cast<std::uint16_t>((high * n) >> 16);
}

void SeedRandomFromClock()
{
    platform::TimeOfDay now = platform::CurrentTimeOfDay();
    auto part = [](int value) { return static_cast<std::uint32_t>(value); };
    std::uint32_t secondsWord = part(now.seconds) * 256u + part(now.hundredths);
    std::uint32_t hoursWord = part(now.hours) * 256u + part(now.minutes);
    randomState = secondsWord * 65536u + hoursWord;
}
