// The protected saver on Debian's compositors, none of which offers the
// session-lock protocol: weston (its X11 backend inside an Xvfb of the
// test's own) and sway (its headless backend; as root it is run as nobody,
// since it will not run as root). A protected saver refuses with one line
// and status 1; an unprotected one is not refused and goes on to make its
// window. Skipped where a compositor is not installed.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XvfbServer.h"
#include "tests/wayland/WaylandTestSupport.h"

namespace {

using desktop::ChildOptions;
using desktop::ChildProcess;

constexpr uid_t nobody = 65534;

const char* const cannotLock =
    "polydra: this desktop cannot be locked by polydra; use the desktop's own screen locker\n";

// The compositor's socket in the folder, once it listens; empty before.
std::string SocketIn(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code ignored;
    return std::filesystem::exists(folder / (name + ".lock"), ignored) &&
                   std::filesystem::exists(folder / name, ignored)
               ? name
               : "";
}

class RealCompositor : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        folder_ = waylandtest::MakePrivateFolder();
        ASSERT_FALSE(folder_.empty());
        std::string which = GetParam();
        if (std::string missing = Missing(which); !missing.empty()) GTEST_SKIP() << missing;
        std::string error = which == "weston" ? StartWeston() : StartSway();
        ASSERT_EQ(error, "");
        ASSERT_TRUE(waylandtest::WaitUntil([&] { return !SocketIn(folder_, socketName_).empty(); }))
            << which << " did not listen: " << desktop::ReadFile((folder_ / "compositor.txt").string());
    }

    void TearDown() override
    {
        saver_.reset();
        if (compositor_) {
            compositor_->Signal(SIGTERM);
            compositor_->WaitForExit(waylandtest::endLimit);
            compositor_.reset();
        }
        xvfb_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Why the compositor cannot be run here; empty when it can.
    static std::string Missing(const std::string& which)
    {
        if (which == "weston") {
            if (!desktop::OnPath("weston")) return "weston is not installed (Debian package weston)";
            if (!desktop::XvfbServer::Installed()) {
                return "Xvfb is not installed (Debian package xvfb): no X server for weston's X11 backend";
            }
            return {};
        }
        if (!desktop::OnPath("sway")) return "sway is not installed (Debian package sway)";
        // sway refuses to start as root: it is run as nobody.
        if (geteuid() == 0 && !desktop::OnPath("setpriv")) return "sway will not run as root, and setpriv is missing";
        return {};
    }

    std::string StartWeston()
    {
        xvfb_ = std::make_unique<desktop::XvfbServer>();
        if (std::string error = xvfb_->Start(1024, 768); !error.empty()) return error;
        socketName_ = "polydra-weston";
        ChildOptions options;
        options.arguments = {
            "weston",        "--backend=x11-backend.so", "--use-pixman", "--width=800", "--height=600",
            "--idle-time=0", "--socket=" + socketName_
        };
        options.setEnvironment = { { "DISPLAY", xvfb_->Display() },
                                   { "XDG_RUNTIME_DIR", folder_.string() },
                                   { "XDG_CONFIG_HOME", folder_.string() } };
        options.unsetEnvironment = { "WAYLAND_DISPLAY", "WAYLAND_SOCKET" };
        return StartCompositor(options);
    }

    std::string StartSway()
    {
        socketName_ = "wayland-1";
        std::string config = (folder_ / "sway.config").string();
        std::ofstream(config) << "xwayland disable\noutput HEADLESS-1 resolution 800x600\n";
        ChildOptions options;
        options.arguments = { "sway", "-c", config };
        if (geteuid() == 0) {
            if (chown(folder_.c_str(), nobody, nobody) != 0 || chown(config.c_str(), nobody, nobody) != 0) {
                return "cannot give the runtime folder to nobody";
            }
            options.arguments.insert(options.arguments.begin(),
                                     { "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups" });
        }
        options.setEnvironment = { { "XDG_RUNTIME_DIR", folder_.string() },
                                   { "HOME", folder_.string() },
                                   { "WLR_BACKENDS", "headless" },
                                   { "WLR_RENDERER", "pixman" },
                                   { "WLR_LIBINPUT_NO_DEVICES", "1" } };
        options.unsetEnvironment = { "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SWAYSOCK" };
        return StartCompositor(options);
    }

    std::string StartCompositor(ChildOptions& options)
    {
        options.errorFile = (folder_ / "compositor.txt").string();
        compositor_ = std::make_unique<ChildProcess>();
        return compositor_->Start(options);
    }

    std::string ErrorOutput() const { return desktop::ReadFile(waylandtest::ErrorFile(folder_)); }

    std::filesystem::path folder_;
    std::unique_ptr<desktop::XvfbServer> xvfb_;
    std::unique_ptr<ChildProcess> compositor_;
    std::string socketName_;
    std::unique_ptr<ChildProcess> saver_;
};

TEST_P(RealCompositor, AProtectedSaverRefusesWithOneLineAndStatusOne)
{
    waylandtest::WriteSaverSettings(folder_, true);
    saver_ = waylandtest::StartSaver(folder_, socketName_);
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 1);
    EXPECT_EQ(ErrorOutput(), cannotLock);
}

// The library's protocol log (WAYLAND_DEBUG) shows the saver making its
// window's surface; the end of the session then ends it with 0. SDL's
// Wayland driver leaves memory behind at its end, in libraries it has
// unloaded by then, which LeakSanitizer can neither name nor be told to
// pass over: this test is about the decision, so it does not look.
TEST_P(RealCompositor, AnUnprotectedSaverIsNotRefused)
{
    waylandtest::WriteSaverSettings(folder_, false);
    saver_ = waylandtest::StartSaver(folder_, socketName_,
                                     { { "WAYLAND_DEBUG", "1" }, { "LSAN_OPTIONS", "detect_leaks=0" } });
    EXPECT_TRUE(waylandtest::WaitUntil([&] { return ErrorOutput().find("create_surface") != std::string::npos; }))
        << "no surface made: " << ErrorOutput().substr(0, 2000);
    saver_->Signal(SIGTERM);
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0);
    EXPECT_EQ(ErrorOutput().find("cannot be locked"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(, RealCompositor, ::testing::Values("weston", "sway"),
                         [](const ::testing::TestParamInfo<const char*>& compositor) {
                             return std::string(compositor.param);
                         });

}  // namespace
