/*
 * Locks the session first, then runs the program with the lock backend as the platform's display.
 * The backend outlives the platform that uses it, so the unlock can follow StopPlatform.
 */
#include "platform/wayland/RunLockedOnWayland.h"

#include <memory>
#include <optional>

#include "platform/system/Platform.h"
#include "platform/wayland/ErrorLine.h"
#include "platform/wayland/WaylandLockBackend.h"
#include "platform/win/WinTypes.h"

namespace platform {

int RunLockedOnWayland(const std::string& programName, const std::string& commandLine, WaylandProgramMain program,
                       int scale, const std::function<void()>& onLocked)
{
    std::string error;
    std::unique_ptr<WaylandLockBackend> backend = WaylandLockBackend::Open({ programName, scale, onLocked }, error);
    if (!backend) {
        WriteWaylandErrorLine(programName, error);
        return 1;
    }
    StartPlatform(*backend);
    SetProgramStartup(commandLine, SW_SHOWNORMAL);
    int exitCode = program(commandLine.c_str());
    std::optional<int> termination = TerminationExitCode();
    StopPlatform();
    // A termination code overrides the program's own: 0 from the program with 1 from the platform
    // gives 1, and the session stays locked.
    exitCode = termination.value_or(exitCode);
    if (exitCode == 0) backend->Unlock();
    return exitCode;
}

}  // namespace platform
