/*
 * Keeps timers identified by window and id together, each with a period and the time it is next
 * due. Set adds or restarts one, and Rearm moves the due time on after a tick has been taken.
 * Nothing here fires by itself: message retrieval compares the due times with the clock. SetTimer
 * and KillTimer reach the list through the current WindowManager.
 */
#include "platform/window/TimerList.h"

#include <algorithm>

#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowManager.h"

namespace platform {

Timer* TimerList::Find(HWND window, UINT id)
{
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) return &timer;
    }
    return nullptr;
}

UINT TimerList::Set(HWND window, UINT id, UINT periodMs, std::uint64_t nowMs)
{
    // Without a window, an id is honoured only if such a timer exists, which is then restarted.
    // Otherwise a new id is chosen.
    if (window == nullptr && Find(nullptr, id) == nullptr) {
        do {
            // Skips 0, which SetTimer returns for failure, and ids still in use, both of which can
            // come up once the counter wraps.
            id = nextThreadTimerId_++;
        } while (id == 0 || Find(nullptr, id) != nullptr);
    }
    // Raises short periods, including 0, so that a rearmed timer is not due again at once.
    periodMs = std::max(periodMs, USER_TIMER_MINIMUM);
    Timer* timer = Find(window, id);
    if (timer == nullptr) timer = &timers_.emplace_back(Timer { window, id, 0, 0 });
    timer->periodMs = periodMs;
    // Setting an existing timer restarts its countdown: one due at 1050 that is set again at 1030
    // with 100 ms is due at 1130.
    timer->dueMs = nowMs + periodMs;
    return id;
}

// The change in size tells whether a timer was found.
bool TimerList::Kill(HWND window, UINT id)
{
    auto before = timers_.size();
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& t) { return t.window == window && t.id == id; }),
                  timers_.end());
    return timers_.size() != before;
}

void TimerList::KillAllOf(HWND window)
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window; }),
                  timers_.end());
}

// Does nothing if the timer has been killed meanwhile.
void TimerList::Rearm(HWND window, UINT id, std::uint64_t nowMs)
{
    if (Timer* timer = Find(window, id)) timer->dueMs = nowMs + timer->periodMs;
}

}  // namespace platform

// SetTimer and KillTimer: timers of a window, due on the backend's clock.

using platform::CurrentWindowManager;
using platform::WindowManager;

UINT SetTimer(HWND window, UINT id, UINT periodMs, void*)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return 0;
    // A null window is allowed and makes a thread timer; a handle that is not found gives 0.
    if (window != nullptr && manager->Find(window) == nullptr) return 0;
    return manager->timers.Set(window, id, periodMs, manager->backend.NowMs());
}

BOOL KillTimer(HWND window, UINT id)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    return manager->timers.Kill(window, id) ? TRUE : FALSE;
}
