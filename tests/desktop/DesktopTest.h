#pragma once
// The fixture of the tests that run programs on a display: an Xvfb server of
// the test's own (the test is skipped when Xvfb is not installed), a profile
// folder of its own, programs started on that display, xdotool for input and
// a probe for what the display shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/DisplayProbe.h"
#include "tests/desktop/XvfbServer.h"

namespace desktop {

using namespace std::chrono_literals;

// The deadlines of the tests' waits. They only catch a hang: on a loaded
// machine what takes milliseconds on a quiet one can take seconds.
constexpr std::chrono::seconds showLimit { 20 };  // for the display to show something
constexpr std::chrono::seconds endLimit { 20 };   // for a program to end

class DesktopTest : public ::testing::Test {
protected:
    // The screen size of the test's server.
    virtual int ScreenWidth() const { return 1024; }
    virtual int ScreenHeight() const { return 768; }
    // A server whose screen `xrandr -s` can resize (Xtigervnc).
    virtual bool ResizableScreen() const { return false; }
    // Further X screens of the server ("WxH"), as screens 1, 2, ...
    virtual std::vector<std::string> MoreScreens() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    const std::string& Display() const { return server_.Display(); }
    DisplayProbe& Probe() { return *probe_; }
    const std::filesystem::path& ProfileFolder() const { return profileFolder_; }

    // Writes CONTROL.INI into the profile folder.
    void WriteSettings(const std::string& contents);
    // Starts a program on the test's display with the test's profile folder,
    // and `environment` besides.
    std::unique_ptr<ChildProcess> StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                                               const std::map<std::string, std::string>& environment = {});
    std::string ErrorOutput() const { return ReadFile(errorFile_); }
    // Runs xdotool on the test's display with these arguments; true when it succeeded.
    bool Xdotool(const std::vector<std::string>& arguments);
    // The same, with what it wrote on standard output; nullopt when it failed.
    std::optional<std::string> XdotoolOutput(const std::vector<std::string>& arguments);
    // Asks `done` every 20 ms until it answers true or `limit` passes.
    static bool WaitUntil(std::chrono::milliseconds limit, const std::function<bool()>& done);
    // Waits until the window named `name` is on the display and has the
    // keyboard focus, so that keys sent next reach it; the window, or nullopt.
    std::optional<XWindowInfo> WaitForKeyboard(const std::string& name);

private:
    XvfbServer server_;
    std::unique_ptr<DisplayProbe> probe_;
    std::filesystem::path profileFolder_;
    std::string errorFile_;
};

}  // namespace desktop
