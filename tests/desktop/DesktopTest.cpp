/*
 * Gives a test its own X server, a probe connected to it and a temporary profile folder, in that
 * order, since the probe needs the running server. StartProgram and the xdotool helpers then run
 * children whose DISPLAY names that server. What those children bring about shows up at some later
 * time, so tests poll for it through WaitUntil. TearDown drops the probe and the folder; the
 * server object lives on until the fixture is destroyed.
 */
#include "tests/desktop/DesktopTest.h"

#include <cstdlib>
#include <fstream>
#include <thread>

namespace desktop {
namespace {

std::filesystem::path MakeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "polydra-desktop-XXXXXX").string();
    // mkdtemp replaces the X's in `pattern` itself, so the text afterwards holds the real name. An
    // empty path reports failure, which SetUp asserts against.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

void DesktopTest::SetUp()
{
    // Without a server program the test is skipped, but a missing xdotool fails it. Both only
    // leave this function, so a derived SetUp must check before it goes on.
    if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no display to test on";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is not installed (Debian package xdotool)";
    if (ResizableScreen() && !XvfbServer::ResizableInstalled()) {
        GTEST_SKIP() << "Xtigervnc is not installed (Debian package tigervnc-standalone-server)";
    }
    std::string error = ResizableScreen() ? server_.StartResizable(ScreenWidth(), ScreenHeight())
                                          : server_.Start(ScreenWidth(), ScreenHeight(), MoreScreens());
    ASSERT_EQ(error, "");
    probe_ = std::make_unique<DisplayProbe>(Display());
    ASSERT_TRUE(probe_->Connected());
    profileFolder_ = MakeTemporaryFolder();
    ASSERT_FALSE(profileFolder_.empty());
    errorFile_ = (profileFolder_ / "stderr.txt").string();
}

void DesktopTest::TearDown()
{
    probe_.reset();
    // The error code keeps a failed removal from throwing. The folder is still empty when SetUp
    // stopped early, and then nothing is removed.
    std::error_code ignored;
    if (!profileFolder_.empty()) std::filesystem::remove_all(profileFolder_, ignored);
}

void DesktopTest::WriteSettings(const std::string& contents)
{
    std::ofstream file(profileFolder_ / "CONTROL.INI", std::ios::binary);
    file << contents;
}

std::unique_ptr<ChildProcess> DesktopTest::StartProgram(const std::string& program,
                                                        const std::vector<std::string>& arguments,
                                                        const std::map<std::string, std::string>& environment)
{
    ChildOptions options;
    options.arguments = { program };
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.setEnvironment = { { "DISPLAY", Display() }, { "POLYDRA_PROFILE_DIR", profileFolder_.string() } };
    // insert keeps names already there, so `environment` can add variables but not replace DISPLAY
    // or the profile folder. It can bring back one unset below, as ChildProcess removes before it
    // sets.
    options.setEnvironment.insert(environment.begin(), environment.end());
    options.unsetEnvironment = { "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XSCREENSAVER_WINDOW" };
    options.errorFile = errorFile_;
    auto child = std::make_unique<ChildProcess>();
    std::string error = child->Start(options);
    // Not fatal: the caller gets a child object even when the start failed, and waiting for it
    // gives nullopt.
    EXPECT_EQ(error, "");
    return child;
}

bool DesktopTest::Xdotool(const std::vector<std::string>& arguments)
{
    ChildOptions options;
    options.arguments = { "xdotool" };
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.setEnvironment = { { "DISPLAY", Display() } };
    // A run past the limit gives nullopt, which does not equal 0 and so counts as failure.
    return RunToEnd(options, endLimit) == 0;
}

std::optional<std::string> DesktopTest::XdotoolOutput(const std::vector<std::string>& arguments)
{
    ChildOptions options;
    options.arguments = { "xdotool" };
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.setEnvironment = { { "DISPLAY", Display() } };
    options.outputFile = (profileFolder_ / "xdotool.out").string();
    if (RunToEnd(options, endLimit) != 0) return std::nullopt;
    return ReadFile(options.outputFile);
}

bool DesktopTest::WaitUntil(std::chrono::milliseconds limit, const std::function<bool()>& done)
{
    auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Asked before the clock, so `done` runs at least once even with a limit of zero.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
}

std::optional<XWindowInfo> DesktopTest::WaitForKeyboard(const std::string& name)
{
    std::optional<XWindowInfo> window;
    bool focused = WaitUntil(showLimit, [&] {
        window = Probe().Find(name);
        // The focus must be on the top-level window itself; on a child window of it the ids would
        // differ.
        return window && Probe().FocusWindow() == window->id;
    });
    if (!focused) return std::nullopt;
    return window;
}

}  // namespace desktop
