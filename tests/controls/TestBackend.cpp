/*
 * Supplies the display backend's output and input: the last presented screen is copied for later
 * checks, and queued events are handed out in order.
 */
#include "tests/controls/TestBackend.h"

namespace controlstest {

void TestBackend::Present(const platform::PresentFrame& frame)
{
    if (frame.screen != nullptr) screen_ = *frame.screen;
}

std::optional<platform::InputEvent> TestBackend::PollEvent()
{
    if (events_.empty()) return std::nullopt;
    platform::InputEvent event = events_.front();
    events_.pop_front();
    if (event.kind != platform::InputEvent::Kind::KeyDown && event.kind != platform::InputEvent::Kind::KeyUp) {
        pointer_ = event.position;
    }
    return event;
}

std::optional<platform::InputEvent> TestBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    if (!events_.empty()) return PollEvent();
    // Waiting never sleeps: the clock jumps to the deadline and never goes back.
    if (deadlineMs.has_value() && *deadlineMs > nowMs_) nowMs_ = *deadlineMs;
    return std::nullopt;
}

}  // namespace controlstest
