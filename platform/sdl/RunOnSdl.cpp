/*
 * Takes a program from main() to its exit code. RunOnSdl checks the host window and the pixel size
 * first, so that a bad option ends it before a display is opened for drawing, and then picks one
 * of three ways: RunProgram directly, or, for a program that locks the screen, a guarded run on
 * Wayland or on X11. Both guarded runs call the program in a child process, which is given
 * lockedFd to report on once it holds the lock.
 */
#include "platform/sdl/RunOnSdl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/DisplayScale.h"
#include "platform/sdl/HostWindow.h"
#include "platform/sdl/LockGuardian.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/X11ErrorExit.h"
#include "platform/system/Platform.h"
#include "platform/wayland/RunLockedOnWayland.h"
#include "platform/wayland/SessionLockProbe.h"
#include "platform/win/WinTypes.h"

namespace platform {
namespace {

std::string JoinArguments(int argc, char** argv)
{
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) joined += ' ';
        joined += argv[i];
    }
    return joined;
}

std::string ProgramName(int argc, char** argv)
{
    if (argc < 1 || argv[0] == nullptr) return "polydra";
    std::string path = argv[0];
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int RunProgram(const std::string& name, const std::string& commandLine, const SdlOptions& options,
               SdlProgramMain program)
{
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Open(options, error);
    if (!backend) {
        std::fprintf(stderr, "%s: cannot open a display: %s\n", name.c_str(), error.c_str());
        return 1;
    }
    // The platform works on the backend from here to StopPlatform, so the backend must outlive
    // both calls.
    StartPlatform(*backend);
    SetProgramStartup(commandLine, SW_SHOWNORMAL);
    int exitCode = program(commandLine.c_str());
    // Asked while the platform still runs. When there is a code, it wins over what the program
    // returned: 1 here beats a 0 from the program.
    std::optional<int> termination = TerminationExitCode();
    StopPlatform();
    return termination.value_or(exitCode);
}

// A protected saver on X11: the backend holds the grabs (X11ScreenLock.h).
int RunLockedOnX11(const std::string& name, const std::string& commandLine, int scale, SdlProgramMain program)
{
    // The display is opened inside the child, so a saver started again gets a connection of its
    // own.
    return RunGuarded(name, [&](int lockedFd) {
        return RunProgram(name, commandLine, SdlOptions { std::nullopt, scale, ScreenLockRequest { name, lockedFd } },
                          program);
    });
}

// On a Wayland session only the compositor can lock: X grabs under XWayland
// hold nothing against Wayland clients, whichever driver SDL would take.
// Without the session-lock protocol a protected saver refuses to start.
std::optional<int> RunLockedOnWaylandSession(const std::string& name, const std::string& commandLine, int scale,
                                             SdlProgramMain program)
{
    switch (ProbeSessionLock()) {
    case SessionLockOffer::NoWaylandSession: return std::nullopt;
    case SessionLockOffer::NotOffered:
        WriteErrorLine(name, "this desktop cannot be locked by " + name + "; use the desktop's own screen locker");
        // A status, not nullopt: the caller must stop here instead of going on to the X11 lock.
        return 1;
    case SessionLockOffer::Offered: break;
    }
    return RunGuarded(name, [&](int lockedFd) {
        return RunLockedOnWayland(name, commandLine, program, scale, [lockedFd] { ReportLocked(lockedFd); });
    });
}

}  // namespace

int RunOnSdl(int argc, char** argv, SdlProgramMain program, ScaleSource scaleSource, SdlLockQuery locksScreen)
{
    std::string name = ProgramName(argc, argv);
    // Both ends are clamped: argc 3 gives argv[1] and argv[2], argc 1 or 0 an empty list.
    std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + std::max(argc, 0));
    HostWindowRequest host = HostWindowFrom(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    if (!host.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), host.error.c_str());
        return 1;
    }
    if (host.window && CheckHostWindow(*host.window) == HostWindowPresence::Missing) {
        std::fprintf(stderr, "%s: %s names no X window: \"%s\"\n", name.c_str(), host.source.c_str(),
                     host.text.c_str());
        return 1;
    }
    PixelSizeRequest pixelSize = PixelSizeFrom(arguments);
    if (!pixelSize.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), pixelSize.error.c_str());
        return 1;
    }
    int scale = scaleSource == ScaleSource::Desktop ? DesktopScaleOfSession() : pixelSize.size.value_or(1);
    // Installed after CheckHostWindow has put the previous handler back, and before a fork, so
    // that the guarded child inherits it.
    InstallX11ErrorExit(name);
    std::string commandLine = JoinArguments(argc, argv);
    // In a host window the host (XScreenSaver) owns the lock.
    if (!host.window && locksScreen != nullptr && locksScreen(commandLine.c_str())) {
        // Wayland is asked first because DISPLAY is often set there too, for XWayland; nullopt
        // alone leads on to X11.
        if (std::optional<int> status = RunLockedOnWaylandSession(name, commandLine, scale, program)) return *status;
        return RunLockedOnX11(name, commandLine, scale, program);
    }
    return RunProgram(name, commandLine, SdlOptions { host.window, scale, std::nullopt }, program);
}

}  // namespace platform
