/*
 * Stands in for the display with two event queues and a clock that real time never drives. Events
 * that are ready go out first; only when there are none does a wait hand out a timed event or run
 * to its deadline, moving the clock forward as it does. Presented frames are copied into records
 * for the tests to look at, and the free functions build the events that tests queue.
 */
#include "tests/window/FakeBackend.h"

#include <algorithm>

namespace windowtest {

using platform::InputEvent;

void FakeBackend::QueueAt(std::uint64_t atMs, const InputEvent& event)
{
    // The search passes over entries of the same time, so events queued for one moment come out in
    // the order they were queued.
    auto at = std::upper_bound(timed_.begin(), timed_.end(), atMs,
                               [](std::uint64_t ms, const Timed& timed) { return ms < timed.atMs; });
    timed_.insert(at, { atMs, event });
}

void FakeBackend::Present(const platform::PresentFrame& frame)
{
    PresentRecord record;
    record.changed = frame.changed;
    record.windows.assign(frame.windows.begin(), frame.windows.end());
    record.screen = *frame.screen;
    record.areas.assign(frame.areas.begin(), frame.areas.end());
    if (frame.points != nullptr) {
        record.points = 0;
        for (const platform::PointLog::ColourList& list : frame.points->Colours()) *record.points += list.count;
    }
    presents.push_back(std::move(record));
}

std::optional<InputEvent> FakeBackend::PollEvent()
{
    if (ready_.empty()) return std::nullopt;
    InputEvent event = ready_.front();
    ready_.pop_front();
    return event;
}

std::optional<InputEvent> FakeBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    if (std::optional<InputEvent> event = PollEvent()) return event;
    // An event due exactly at the deadline wins over the timeout. With a deadline of 150, an event
    // at 120 is returned with the clock at 120, while one at 200 stays queued and the wait times
    // out at 150.
    bool timedFirst = !timed_.empty() && (!deadlineMs || timed_.front().atMs <= *deadlineMs);
    if (timedFirst && timed_.front().atMs <= endMs) {
        // A test may already have advanced the clock past this event, and time must not run
        // backwards.
        nowMs = std::max(nowMs, timed_.front().atMs);
        InputEvent event = timed_.front().event;
        timed_.pop_front();
        return event;
    }
    // Without a deadline nothing more could end the wait, so the session ends instead of hanging
    // the test.
    if (!deadlineMs || *deadlineMs > endMs) {
        nowMs = std::max(nowMs, endMs);
        return Terminate(0);
    }
    nowMs = std::max(nowMs, *deadlineMs);
    return std::nullopt;
}

InputEvent MoveTo(int x, int y)
{
    InputEvent event;
    event.kind = InputEvent::Kind::PointerMove;
    event.position = { x, y };
    return event;
}

InputEvent Press(int x, int y, platform::MouseButton button)
{
    InputEvent event = MoveTo(x, y);
    event.kind = InputEvent::Kind::ButtonDown;
    event.button = button;
    return event;
}

InputEvent Release(int x, int y, platform::MouseButton button)
{
    InputEvent event = Press(x, y, button);
    event.kind = InputEvent::Kind::ButtonUp;
    return event;
}

InputEvent KeyDown(unsigned virtualKey, char character, platform::KeyModifiers modifiers)
{
    InputEvent event;
    event.kind = InputEvent::Kind::KeyDown;
    event.virtualKey = virtualKey;
    event.character = character;
    event.modifiers = modifiers;
    return event;
}

InputEvent KeyUp(unsigned virtualKey, platform::KeyModifiers modifiers)
{
    InputEvent event = KeyDown(virtualKey, 0, modifiers);
    event.kind = InputEvent::Kind::KeyUp;
    return event;
}

InputEvent Terminate(int exitCode)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Terminate;
    event.exitCode = exitCode;
    return event;
}

}  // namespace windowtest
