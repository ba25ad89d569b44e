/*
 * Plays a prepared script to the platform as input and as the passing of time. The scripting
 * methods append steps to a queue, and WaitEvent takes them from the front, one call going on
 * until there is an event to return, an action has run or the deadline is reached. An empty result
 * therefore means either that a timer is due or that an action ran. The session at the end starts
 * the platform on such a display and stops it again.
 */
#include "tests/framework/FakeDisplay.h"

#include <utility>

#include "platform/system/Platform.h"
#include "platform/win/WinTypes.h"

namespace fwtest {

void FakeDisplay::Event(const platform::InputEvent& event)
{
    Step step;
    step.kind = Step::Kind::Event;
    step.event = event;
    steps_.push_back(std::move(step));
}

void FakeDisplay::Action(std::function<void()> action)
{
    Step step;
    step.kind = Step::Kind::Action;
    step.action = std::move(action);
    steps_.push_back(std::move(step));
}

void FakeDisplay::Wait(std::uint64_t ms)
{
    Step step;
    step.kind = Step::Kind::Wait;
    step.waitMs = ms;
    steps_.push_back(std::move(step));
}

void FakeDisplay::KeyDown(unsigned virtualKey)
{
    platform::InputEvent down;
    down.kind = platform::InputEvent::Kind::KeyDown;
    down.virtualKey = virtualKey;
    Event(down);
    platform::InputEvent up = down;
    up.kind = platform::InputEvent::Kind::KeyUp;
    Event(up);
}

void FakeDisplay::Terminate()
{
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::Terminate;
    Event(event);
}

std::optional<platform::InputEvent> FakeDisplay::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    // A deadline that has already passed is reported before the script is looked at, so no step is
    // used up.
    if (deadlineMs && *deadlineMs <= now_) return std::nullopt;
    return NextStep(deadlineMs);
}

std::optional<platform::InputEvent> FakeDisplay::NextStep(std::optional<std::uint64_t> deadlineMs)
{
    while (!steps_.empty()) {
        Step& step = steps_.front();
        if (step.kind == Step::Kind::Event) {
            platform::InputEvent event = step.event;
            steps_.pop_front();
            return event;
        }
        if (step.kind == Step::Kind::Action) {
            // The action is moved out and its step removed before the call, because the action may
            // itself change the queue or wait for input.
            std::function<void()> action = std::move(step.action);
            steps_.pop_front();
            action();
            return std::nullopt;
        }
        // The end is fixed when the wait is first met, so later calls continue the same wait. A
        // 200 ms wait begun at 0 with a 50 ms timer returns at 50, 100, 150 and 200, and the last
        // return removes the step.
        if (!step.waitUntil) step.waitUntil = now_ + step.waitMs;
        // A timer due within the wait, or right at its end, fires before the next step.
        if (deadlineMs && *deadlineMs <= *step.waitUntil) {
            now_ = *deadlineMs;
            if (now_ == *step.waitUntil) steps_.pop_front();
            return std::nullopt;
        }
        now_ = *step.waitUntil;
        steps_.pop_front();
    }
    exhausted_ = true;
    platform::InputEvent end;
    end.kind = platform::InputEvent::Kind::Terminate;
    end.exitCode = kScriptExhausted;
    return end;
}

PlatformSession::PlatformSession()
{
    platform::StartPlatform(display);
    platform::SetProgramStartup("", SW_SHOWNORMAL);
}

PlatformSession::~PlatformSession()
{
    platform::StopPlatform();
}

}  // namespace fwtest
