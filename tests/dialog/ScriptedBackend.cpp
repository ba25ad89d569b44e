/*
 * Feeds queued input to the program and moves a simulated clock only inside WaitEvent. A wait
 * gives queued events first, then runs time towards a pending end, then takes the next step, and
 * reports Terminate when no steps are left.
 */
#include "tests/dialog/ScriptedBackend.h"

namespace dialogtest {

std::optional<platform::InputEvent> ScriptedBackend::PollEvent()
{
    if (ready_.empty()) return std::nullopt;
    platform::InputEvent event = ready_.front();
    ready_.pop_front();
    if (event.kind != platform::InputEvent::Kind::KeyDown && event.kind != platform::InputEvent::Kind::KeyUp) {
        pointer_ = event.position;
    }
    return event;
}

std::optional<platform::InputEvent> ScriptedBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    for (;;) {
        if (!ready_.empty()) return PollEvent();
        if (waitEnd_) {
            // A timer due before the end of the wait stops the clock at its deadline: with an end
            // at 300 and a deadline at 50, the wait returns at 50 and the end stays pending.
            if (deadlineMs && *deadlineMs <= *waitEnd_) {
                if (*deadlineMs > nowMs_) nowMs_ = *deadlineMs;
                return std::nullopt;
            }
            nowMs_ = *waitEnd_;
            waitEnd_.reset();
            continue;
        }
        if (steps_.empty()) {
            platform::InputEvent end;
            end.kind = platform::InputEvent::Kind::Terminate;
            return end;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        // The step is already off the queue, because it may run a modal loop that waits here again
        // and needs the step after it.
        step();
        // Back to the window manager, which takes whatever the step posted.
        if (ready_.empty() && !waitEnd_) return std::nullopt;
    }
}

}  // namespace dialogtest
