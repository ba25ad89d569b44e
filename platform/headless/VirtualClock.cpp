/*
 * Keeps the start time and the elapsed time as separate millisecond counts, and works out the time
 * of day from their sum on request.
 */
#include "platform/headless/VirtualClock.h"

namespace platform {
namespace {

constexpr std::uint64_t msPerDay = 24ULL * 60 * 60 * 1000;

std::uint64_t MsAfterMidnight(const TimeOfDay& t)
{
    return ((static_cast<std::uint64_t>(t.hours) * 60 + static_cast<std::uint64_t>(t.minutes)) * 60 +
            static_cast<std::uint64_t>(t.seconds)) * 1000 + static_cast<std::uint64_t>(t.hundredths) * 10;
}

}  // namespace

VirtualClock::VirtualClock(TimeOfDay start) : startMs_(MsAfterMidnight(start)) {}

void VirtualClock::AdvanceTo(std::uint64_t ms)
{
    if (ms > nowMs_) nowMs_ = ms;
}

TimeOfDay VirtualClock::LocalTime() const
{
    // A start of 23:59:59.50 with 700 ms elapsed sums to 86400200, which wraps to 200 and gives
    // 00:00:00.20.
    std::uint64_t ms = (startMs_ + nowMs_) % msPerDay;
    TimeOfDay t;
    t.hundredths = static_cast<int>(ms / 10 % 100);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.minutes = static_cast<int>(ms / 60000 % 60);
    t.hours = static_cast<int>(ms / 3600000);
    return t;
}

}  // namespace platform
