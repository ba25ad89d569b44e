#pragma once
// A display backend for the window manager's tests: a virtual clock that moves
// only in WaitEvent (or when a test advances it), input events queued by the
// test (some at once, some at a time), and a record of every Present.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/backend/DisplayBackend.h"

namespace windowtest {

struct PresentRecord {
    platform::Rect changed;
    std::vector<platform::TopLevelView> windows;  // surfaces point into the live windows
    platform::Surface screen;                     // a copy of the composed screen
    std::vector<platform::Rect> areas;
    std::optional<std::size_t> points;  // how many points were handed out, when they were
};

class FakeBackend final : public platform::DisplayBackend {
public:
    platform::DisplayInfo display;
    platform::TimeOfDay timeOfDay { 13, 45, 30, 25 };
    std::uint64_t nowMs = 0;
    // WaitEvent ends the session (Terminate, exit code 0) once it would have
    // to wait past this time.
    std::uint64_t endMs = 10'000;
    std::vector<PresentRecord> presents;
    bool pointerVisible = true;
    int pointerImageChanges = 0;
    platform::CursorImage pointerImage;
    platform::Point pointer { 320, 240 };

    // Available at once (PollEvent, WaitEvent).
    void Queue(const platform::InputEvent& event) { ready_.push_back(event); }
    // Handed out by WaitEvent when the clock reaches `atMs`.
    void QueueAt(std::uint64_t atMs, const platform::InputEvent& event);
    void Advance(std::uint64_t ms) { nowMs += ms; }

    platform::DisplayInfo Display() const override { return display; }
    std::uint64_t NowMs() override { return nowMs; }
    platform::TimeOfDay LocalTime() override { return timeOfDay; }
    void Present(const platform::PresentFrame& frame) override;
    std::optional<platform::InputEvent> PollEvent() override;
    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool visible) override { pointerVisible = visible; }
    void SetPointerImage(const platform::CursorImage& image) override
    {
        pointerImage = image;
        ++pointerImageChanges;
    }
    platform::Point PointerPosition() override { return pointer; }

private:
    struct Timed {
        std::uint64_t atMs;
        platform::InputEvent event;
    };
    std::deque<platform::InputEvent> ready_;
    std::deque<Timed> timed_;  // in time order
};

// Input events, positions in screen coordinates.
platform::InputEvent MoveTo(int x, int y);
platform::InputEvent Press(int x, int y, platform::MouseButton button = platform::MouseButton::Left);
platform::InputEvent Release(int x, int y, platform::MouseButton button = platform::MouseButton::Left);
platform::InputEvent KeyDown(unsigned virtualKey, char character = 0, platform::KeyModifiers modifiers = {});
platform::InputEvent KeyUp(unsigned virtualKey, platform::KeyModifiers modifiers = {});
platform::InputEvent Terminate(int exitCode);

}  // namespace windowtest
