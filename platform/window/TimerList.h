#pragma once
// The running timers. A timer has no message in the queue: retrieval makes
// its WM_TIMER when the timer is due and nothing else is waiting, so a timer
// never has more than one WM_TIMER pending. Taking that message sets the next
// due time one period after the moment it was taken, so a timer that is late
// by several periods fires once. SetTimer and KillTimer are in TimerList.cpp.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win/WinTypes.h"

namespace platform {

struct Timer {
    HWND window = nullptr;
    UINT id = 0;
    UINT periodMs = 0;
    std::uint64_t dueMs = 0;
};

class TimerList {
public:
    // Starts a timer, or restarts the one of the same window and id. A new
    // timer without window gets a fresh id. Returns the id.
    UINT Set(HWND window, UINT id, UINT periodMs, std::uint64_t nowMs);
    bool Kill(HWND window, UINT id);
    void KillAllOf(HWND window);

    // The timer due first among those due at nowMs that `accept` takes.
    template <typename Accept>
    const Timer* FirstDue(std::uint64_t nowMs, Accept accept) const
    {
        const Timer* first = nullptr;
        for (const Timer& timer : timers_) {
            if (timer.dueMs > nowMs || !accept(timer)) continue;
            if (first == nullptr || timer.dueMs < first->dueMs) first = &timer;
        }
        return first;
    }
    // Its WM_TIMER was taken: the next one is due a period from now.
    void Rearm(HWND window, UINT id, std::uint64_t nowMs);
    // When the next timer that `accept` takes falls due.
    template <typename Accept>
    std::optional<std::uint64_t> NextDue(Accept accept) const
    {
        std::optional<std::uint64_t> next;
        for (const Timer& timer : timers_) {
            if (accept(timer) && (!next || timer.dueMs < *next)) next = timer.dueMs;
        }
        return next;
    }
    void Clear() { timers_.clear(); }

private:
    Timer* Find(HWND window, UINT id);

    std::vector<Timer> timers_;
    UINT nextThreadTimerId_ = 1;
};

}  // namespace platform
