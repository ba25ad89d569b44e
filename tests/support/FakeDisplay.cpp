/*
 * Plays the display and the user for a program under test, with a simulated clock in place of real
 * time. Input comes from a ready queue, a time-ordered queue and a script of steps, and WaitEvent
 * draws on them in that order while moving the clock. Present stores a copy of what was shown for
 * the test to examine. When nothing is left to do before the end time, a Terminate event is handed
 * out.
 */
#include "tests/support/FakeDisplay.h"

#include <algorithm>
#include <utility>

#include "tests/support/InputEvents.h"

namespace testsupport {

using platform::InputEvent;

FakeDisplay::FakeDisplay(int width, int height)
{
    display.width = width;
    display.height = height;
}

void FakeDisplay::QueueAt(std::uint64_t atMs, const InputEvent& event)
{
    // upper_bound finds the place behind entries of equal time, so events queued for the same
    // moment come out in the order they were queued.
    auto at = std::upper_bound(timed_.begin(), timed_.end(), atMs,
                               [](std::uint64_t ms, const Timed& timed) { return ms < timed.atMs; });
    timed_.insert(at, { atMs, event });
}

void FakeDisplay::Then(const InputEvent& event)
{
    Then([this, event] { Queue(event); });
}

void FakeDisplay::ThenKey(unsigned virtualKey)
{
    Then(KeyDown(virtualKey));
    Then(KeyUp(virtualKey));
}

void FakeDisplay::ThenWait(std::uint64_t ms)
{
    Then([this, ms] { LetTimeRun(ms); });
}

const platform::Surface& FakeDisplay::Screen() const
{
    static const platform::Surface none;
    // The reference points into presents, so a later Present may invalidate it.
    return presents.empty() ? none : presents.back().screen;
}

void FakeDisplay::Present(const platform::PresentFrame& frame)
{
    PresentRecord record;
    record.changed = frame.changed;
    record.windows.assign(frame.windows.begin(), frame.windows.end());
    if (frame.screen != nullptr) {
        // The pixels are copied row by row, so the record keeps this picture when the program
        // draws on. A frame without a screen leaves an empty surface.
        record.screen.Resize(frame.screen->Width(), frame.screen->Height());
        for (int y = 0; y < record.screen.Height(); ++y)
            frame.screen->ReadRow(y, 0, record.screen.Width(), record.screen.Row(y));
    }
    record.areas.assign(frame.areas.begin(), frame.areas.end());
    if (frame.points != nullptr) {
        // Setting 0 first makes the optional hold a value, so a frame with an empty point log
        // differs from one with no log.
        record.points = 0;
        for (const platform::PointLog::ColourList& list : frame.points->Colours()) *record.points += list.count;
    }
    presents.push_back(std::move(record));
}

void FakeDisplay::SetPointerImage(const platform::CursorImage& image)
{
    pointerImage = image;
    ++pointerImageChanges;
}

std::optional<InputEvent> FakeDisplay::PollEvent()
{
    if (ready_.empty()) return std::nullopt;
    InputEvent event = ready_.front();
    ready_.pop_front();
    return HandOut(event);
}

std::optional<InputEvent> FakeDisplay::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    for (;;) {
        if (std::optional<InputEvent> event = PollEvent()) return event;
        const std::uint64_t limit = ClockLimit();
        // A timed event must be due within both the clock limit and the caller's deadline. If both
        // fall on the same moment, the event goes first.
        if (!timed_.empty() && timed_.front().atMs <= limit && (!deadlineMs || timed_.front().atMs <= *deadlineMs)) {
            // The max keeps the clock from running backwards when the event's time has already
            // passed.
            nowMs_ = std::max(nowMs_, timed_.front().atMs);
            InputEvent event = timed_.front().event;
            timed_.pop_front();
            return HandOut(event);
        }
        if (deadlineMs && *deadlineMs <= limit) {
            nowMs_ = std::max(nowMs_, *deadlineMs);
            return std::nullopt;  // a timer is due
        }
        nowMs_ = std::max(nowMs_, limit);
        if (waitEnd_) {
            // The scripted wait is over. Looping again computes a new limit, so the next step or
            // the end of the session gets its turn.
            waitEnd_.reset();
            continue;
        }
        if (steps_.empty()) return EndSession();
        // Example: at time 0 a step asks for a 50 ms wait and the caller's deadline is 20. The
        // loop continues with limit 50, and the deadline then returns nullopt at time 20.
        RunStep();
        // Back to the window manager, which takes whatever the step posted.
        if (ready_.empty() && !waitEnd_) return std::nullopt;
    }
}

InputEvent FakeDisplay::HandOut(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::PointerMove || event.kind == Kind::ButtonDown || event.kind == Kind::ButtonUp) {
        // The position changes on delivery, not on queueing, so PointerPosition agrees with the
        // events the program has received.
        pointer = event.position;
    }
    return event;
}

// How far the clock may run in this wait: to the end of a step's wait, not
// at all while steps are left, else to the end of the session.
std::uint64_t FakeDisplay::ClockLimit() const
{
    if (waitEnd_) return *waitEnd_;
    return steps_.empty() ? endMs : nowMs_;
}

void FakeDisplay::RunStep()
{
    // The step is removed before it runs, so a wait made from inside it finds the next step and
    // does not start this one again.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
}

InputEvent FakeDisplay::EndSession()
{
    ended_ = true;
    return Terminate(endExitCode);
}

}  // namespace testsupport
