#pragma once
// Key repeat as the compositor asks for it (wl_keyboard.repeat_info): a
// held key that repeats is pressed again after `delay` milliseconds, then
// `rate` times a second, until it is released or another key is pressed.
// Wayland leaves repeating to the client; the times here are the backend's
// clock.

#include <cstdint>
#include <optional>

namespace platform {

class KeyRepeat {
public:
    // rate 0: no repeat.
    void SetTiming(std::int32_t rate, std::int32_t delayMs);
    // A key went down at `nowMs`; `repeats` when the keymap lets it repeat.
    void Press(std::uint32_t code, bool repeats, std::uint64_t nowMs);
    void Release(std::uint32_t code);
    // The keyboard left the lock's surfaces: nothing is held.
    void Stop() { held_.reset(); }

    // When the next repeat is due; nullopt when none will come.
    std::optional<std::uint64_t> NextMs() const;
    // The held key when a repeat is due at `nowMs` (one at most: a late
    // caller gets one repeat, not a burst), and the next one scheduled.
    std::optional<std::uint32_t> Take(std::uint64_t nowMs);

private:
    std::int32_t rate_ = 0;
    std::int32_t delayMs_ = 0;
    std::optional<std::uint32_t> held_;
    std::uint64_t nextMs_ = 0;
};

}  // namespace platform
