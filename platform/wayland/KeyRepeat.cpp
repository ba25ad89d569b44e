/*
 * Keeps at most one held key and the time of its next repeat; a key is held only while the rate is
 * above zero, which Take relies on when it divides.
 */
#include "platform/wayland/KeyRepeat.h"

#include <algorithm>

namespace platform {

void KeyRepeat::SetTiming(std::int32_t rate, std::int32_t delayMs)
{
    rate_ = std::max(rate, 0);
    delayMs_ = std::max(delayMs, 0);
    if (rate_ == 0) held_.reset();
}

void KeyRepeat::Press(std::uint32_t code, bool repeats, std::uint64_t nowMs)
{
    held_.reset();
    if (!repeats || rate_ == 0) return;
    held_ = code;
    nextMs_ = nowMs + static_cast<std::uint64_t>(delayMs_);
}

void KeyRepeat::Release(std::uint32_t code)
{
    if (held_ == code) held_.reset();
}

std::optional<std::uint64_t> KeyRepeat::NextMs() const
{
    if (!held_) return std::nullopt;
    return nextMs_;
}

std::optional<std::uint32_t> KeyRepeat::Take(std::uint64_t nowMs)
{
    if (!held_ || nowMs < nextMs_) return std::nullopt;
    std::uint64_t period = std::max<std::uint64_t>(1000 / static_cast<std::uint64_t>(rate_), 1);
    nextMs_ += period;
    // Due at 500 with a period of 33 but taken at 600: 533 has passed, so the next is 633.
    if (nextMs_ <= nowMs) nextMs_ = nowMs + period;
    return held_;
}

}  // namespace platform
