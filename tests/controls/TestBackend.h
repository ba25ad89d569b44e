#pragma once
// A display backend for the control tests: a 640 x 480 screen (or another size), time that
// moves only to the deadline a wait asks for, input queued by the test, and
// the last screen presented kept for pixel checks and snapshots.

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/backend/DisplayBackend.h"

namespace controlstest {

class TestBackend final : public platform::DisplayBackend {
public:
    TestBackend() = default;
    TestBackend(int width, int height)
    {
        display_.width = width;
        display_.height = height;
    }

    void Queue(const platform::InputEvent& event) { events_.push_back(event); }
    const platform::Surface& Screen() const { return screen_; }

    platform::DisplayInfo Display() const override { return display_; }
    std::uint64_t NowMs() override { return nowMs_; }
    platform::TimeOfDay LocalTime() override { return { 12, 0, 0, 0 }; }
    void Present(const platform::PresentFrame& frame) override;
    std::optional<platform::InputEvent> PollEvent() override;
    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool) override {}
    void SetPointerImage(const platform::CursorImage&) override {}
    platform::Point PointerPosition() override { return pointer_; }

private:
    platform::DisplayInfo display_;
    std::uint64_t nowMs_ = 0;
    std::deque<platform::InputEvent> events_;
    platform::Point pointer_ { 0, 0 };
    platform::Surface screen_;
};

}  // namespace controlstest
