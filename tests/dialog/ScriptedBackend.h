#pragma once
// A display backend for the dialog tests. Time stands still except when a
// step lets it run; input is queued by the test. Whenever the program waits
// with nothing queued, the next step of the test runs (so steps drive modal
// loops from inside); with no steps left the session ends (Terminate).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/backend/DisplayBackend.h"

namespace dialogtest {

class ScriptedBackend final : public platform::DisplayBackend {
public:
    using Step = std::function<void()>;

    void Then(Step step) { steps_.push_back(std::move(step)); }
    void Queue(const platform::InputEvent& event) { ready_.push_back(event); }
    // From a step: time runs on by ms before the next step (timers fire meanwhile).
    void LetTimeRun(std::uint64_t ms) { waitEnd_ = nowMs_ + ms; }
    bool StepsLeft() const { return !steps_.empty(); }

    platform::DisplayInfo Display() const override { return {}; }
    std::uint64_t NowMs() override { return nowMs_; }
    platform::TimeOfDay LocalTime() override { return { 12, 0, 0, 0 }; }
    void Present(const platform::PresentFrame&) override {}
    std::optional<platform::InputEvent> PollEvent() override;
    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool) override {}
    void SetPointerImage(const platform::CursorImage&) override {}
    platform::Point PointerPosition() override { return pointer_; }

private:
    std::uint64_t nowMs_ = 0;
    std::optional<std::uint64_t> waitEnd_;
    std::deque<platform::InputEvent> ready_;
    std::deque<Step> steps_;
    platform::Point pointer_ { 320, 240 };
};

}  // namespace dialogtest
