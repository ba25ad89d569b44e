#pragma once
// A display for tests that start the platform: it never has input and its
// clock never moves.

#include "platform/backend/DisplayBackend.h"

namespace gditest {

class StillBackend final : public platform::DisplayBackend {
public:
    platform::DisplayInfo display { 800, 600, 36, 48, {} };

    platform::DisplayInfo Display() const override { return display; }
    std::uint64_t NowMs() override { return 0; }
    platform::TimeOfDay LocalTime() override { return { 12, 0, 0, 0 }; }
    void Present(const platform::PresentFrame&) override {}
    std::optional<platform::InputEvent> PollEvent() override { return std::nullopt; }
    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t>) override { return std::nullopt; }
    void SetPointerVisible(bool) override {}
    void SetPointerImage(const platform::CursorImage&) override {}
    platform::Point PointerPosition() override { return { 0, 0 }; }
};

}  // namespace gditest
