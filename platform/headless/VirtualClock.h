#pragma once
// The headless backend's clock: milliseconds from 0 that move only when the
// script waits, and the time of day as the start time plus that time,
// wrapping at midnight.

#include <cstdint>

#include "platform/base/TimeOfDay.h"

namespace platform {

class VirtualClock {
public:
    explicit VirtualClock(TimeOfDay start = { 12, 0, 0, 0 });

    std::uint64_t NowMs() const { return nowMs_; }
    // Moves the clock forward to ms; an earlier time leaves it where it is.
    void AdvanceTo(std::uint64_t ms);
    TimeOfDay LocalTime() const;

private:
    std::uint64_t startMs_;  // the start time of day, in milliseconds after midnight
    std::uint64_t nowMs_ = 0;
};

}  // namespace platform
