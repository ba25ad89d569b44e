/*
 * Runs a headless platform with a fixed clock, writes settings files and constructs FigureWindow
 * objects for the tests. WriteSettings, and StartPlatform where the screen matters, come before
 * MakeWindow, because the tests expect the constructor to pick up screen, settings and time. The
 * platform then stays up until the next StartPlatform or TearDown.
 */
#pragma once
// A figure window made on a started headless platform, with a settings file of
// the test's choosing. The window object is constructed but no window is made,
// so its ticks draw through the screen's context and change nothing visible.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "animation/FigureWindow.h"
#include "platform/base/TimeOfDay.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/Platform.h"
#include "resources/ProgramResources.h"
#include "tests/profile/TemporaryProfileDirectory.h"

// Dot for dot, every coordinate exactly.
inline bool SameDots(const DotFigure& a, const DotFigure& b)
{
    // By the float rules 0.0 equals -0.0, while a NaN differs even from itself.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z || a[i].w != b[i].w) return false;
    return true;
}

class FixedTimeOfDay final : public platform::TimeOfDaySource {
public:
    explicit FixedTimeOfDay(platform::TimeOfDay time) : time_(time) {}
    platform::TimeOfDay Now() const override { return time_; }
    void Set(platform::TimeOfDay time) { time_ = time; }

private:
    platform::TimeOfDay time_;
};

class FigureWindowFixture : public ::testing::Test {
protected:
    void TearDown() override { StopPlatform(); }

    void StartPlatform(int width = 640, int height = 480, int aspectX = 36, int aspectY = 36)
    {
        // The old platform has to stop first: the assignment to backend_ below destroys the
        // backend it runs on.
        StopPlatform();
        platform::HeadlessSetup setup;
        setup.width = width;
        setup.height = height;
        setup.aspectX = aspectX;
        setup.aspectY = aspectY;
        backend_ = std::make_unique<platform::HeadlessBackend>(setup, script_, out_, err_);
        platform::StartPlatform(*backend_);
        InstallProgramResources();
        platform::SetTimeOfDaySource(&clock_);
    }

    void StopPlatform()
    {
        if (platform::ActiveBackend() != nullptr) platform::StopPlatform();
        // Detached because clock_ ends with the fixture.
        platform::SetTimeOfDaySource(nullptr);
    }

    void WriteSettings(const std::string& keys)
    {
        std::ofstream file(profile_.File("CONTROL.INI").string(), std::ios::binary | std::ios::trunc);
        // Keys need their own line ends. The stream closes on return, so the text is in the file
        // before a window is made.
        file << "[Screen Saver.Polydra]\n" << keys;
    }

    std::unique_ptr<FigureWindow> MakeWindow(platform::TimeOfDay time = { 13, 45, 30, 25 })
    {
        if (platform::ActiveBackend() == nullptr) StartPlatform();
        // Must come before the construction, which seeds the generator from this time.
        clock_.Set(time);
        return std::make_unique<FigureWindow>(nullptr, "ScreenSaver");
    }

    TemporaryProfileDirectory profile_;
    FixedTimeOfDay clock_ { { 12, 0, 0, 0 } };
    std::istringstream script_;
    std::ostringstream out_;
    std::ostringstream err_;
    // Declared last, so destroyed first, before the streams it was given.
    std::unique_ptr<platform::HeadlessBackend> backend_;
};
