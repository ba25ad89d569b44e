#pragma once
// A display backend for the framework tests: a 640 x 480 screen, virtual time
// that moves only in Wait steps, and a script of steps that the program meets
// each time it waits for input (a Wait step lasts until its time has passed).
// Running out of script ends the session: a Terminate event with exit code
// kScriptExhausted, so that a test whose program does not end cannot hang.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/backend/DisplayBackend.h"

namespace fwtest {

class FakeDisplay : public platform::DisplayBackend {
public:
    static constexpr int kScriptExhausted = 99;

    // The program receives the event at its next wait.
    void Event(const platform::InputEvent& event);
    // The action runs at the program's next wait (it may post messages).
    void Action(std::function<void()> action);
    // Virtual time moves on by ms; timers that fall due meanwhile fire.
    void Wait(std::uint64_t ms);

    void KeyDown(unsigned virtualKey);
    void Terminate();

    bool ScriptDone() const { return steps_.empty(); }
    bool Exhausted() const { return exhausted_; }
    int Presents() const { return presents_; }

    platform::DisplayInfo Display() const override { return {}; }
    std::uint64_t NowMs() override { return now_; }
    platform::TimeOfDay LocalTime() override { return { 12, 0, 0, 0 }; }
    void Present(const platform::PresentFrame&) override { ++presents_; }
    std::optional<platform::InputEvent> PollEvent() override { return std::nullopt; }
    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool) override {}
    void SetPointerImage(const platform::CursorImage&) override {}
    platform::Point PointerPosition() override { return { 320, 240 }; }

private:
    struct Step {
        enum class Kind { Event, Action, Wait } kind = Kind::Event;
        platform::InputEvent event;
        std::function<void()> action;
        std::uint64_t waitMs = 0;
        std::optional<std::uint64_t> waitUntil;  // set when the wait begins
    };

    std::optional<platform::InputEvent> NextStep(std::optional<std::uint64_t> deadlineMs);

    std::deque<Step> steps_;
    std::uint64_t now_ = 0;
    int presents_ = 0;
    bool exhausted_ = false;
};

// Starts the platform on a FakeDisplay for one test and stops it afterwards.
class PlatformSession {
public:
    PlatformSession();
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    FakeDisplay display;
};

}  // namespace fwtest
