#pragma once
// The display backend of the tests: a screen of a fixed size, a clock that
// moves only when the program waits or the test advances it, input that the
// test queues (at once or at a time), a script of steps that run whenever the
// program waits with nothing queued, a record of every present, and a note of
// what the program did with the pointer.
//
// When the program waits and the test has nothing left to hand out, the
// clock runs on to the deadline of the wait, but not past endMs: a wait that
// would end later ends the session instead (a Terminate event with
// endExitCode), so that a test whose program does not end cannot hang.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/backend/DisplayBackend.h"

namespace testsupport {

// What one Present showed.
struct PresentRecord {
    platform::Rect changed;
    std::vector<platform::TopLevelView> windows;  // surfaces point into the live windows
    platform::Surface screen;                     // a copy of the composed screen
    std::vector<platform::Rect> areas;
    std::optional<std::size_t> points;  // how many points were handed out, when they were
};

class FakeDisplay final : public platform::DisplayBackend {
public:
    using Step = std::function<void()>;

    FakeDisplay() = default;
    FakeDisplay(int width, int height);

    platform::DisplayInfo display;  // 640 x 480 unless a test sets another
    platform::TimeOfDay timeOfDay { 12, 0, 0, 0 };
    std::uint64_t endMs = 10'000;
    int endExitCode = 0;

    std::vector<PresentRecord> presents;
    platform::Point pointer { 320, 240 };  // moved by the pointer events handed out
    bool pointerVisible = true;
    platform::CursorImage pointerImage;
    int pointerImageChanges = 0;

    // Input: available at once, or handed out by a wait when the clock reaches atMs.
    void Queue(const platform::InputEvent& event) { ready_.push_back(event); }
    void QueueAt(std::uint64_t atMs, const platform::InputEvent& event);

    // The script: each step runs at a wait of the program that finds nothing
    // queued (so steps drive modal loops from inside), one step per wait.
    void Then(Step step) { steps_.push_back(std::move(step)); }
    void Then(const platform::InputEvent& event);
    void ThenKey(unsigned virtualKey);  // a key down, then a key up, at two waits
    void ThenWait(std::uint64_t ms);
    // From a step: time runs on by ms before the next step (timers fire meanwhile).
    void LetTimeRun(std::uint64_t ms) { waitEnd_ = nowMs_ + ms; }
    bool StepsLeft() const { return !steps_.empty(); }

    void Advance(std::uint64_t ms) { nowMs_ += ms; }
    // Whether the session was ended because the test had nothing left.
    bool Ended() const { return ended_; }
    // The screen as last presented (empty before the first present).
    const platform::Surface& Screen() const;

    platform::DisplayInfo Display() const override { return display; }
    std::uint64_t NowMs() override { return nowMs_; }
    platform::TimeOfDay LocalTime() override { return timeOfDay; }
    void Present(const platform::PresentFrame& frame) override;
    std::optional<platform::InputEvent> PollEvent() override;
    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool visible) override { pointerVisible = visible; }
    void SetPointerImage(const platform::CursorImage& image) override;
    platform::Point PointerPosition() override { return pointer; }

private:
    struct Timed {
        std::uint64_t atMs;
        platform::InputEvent event;
    };

    platform::InputEvent HandOut(const platform::InputEvent& event);
    std::uint64_t ClockLimit() const;
    void RunStep();
    platform::InputEvent EndSession();

    std::uint64_t nowMs_ = 0;
    std::deque<platform::InputEvent> ready_;
    std::deque<Timed> timed_;  // in time order
    std::deque<Step> steps_;
    std::optional<std::uint64_t> waitEnd_;  // the end of a step's wait in progress
    bool ended_ = false;
};

}  // namespace testsupport
