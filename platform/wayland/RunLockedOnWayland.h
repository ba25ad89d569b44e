#pragma once
// Runs a protected saver on a Wayland compositor that offers the
// session-lock protocol (SessionLockProbe.h), on WaylandLockBackend.

#include <functional>
#include <string>

namespace platform {

using WaylandProgramMain = int (*)(const char* commandLine);

// The program's exit code, or the platform's when it stopped the program.
// When the session cannot be locked: one line on standard error, "NAME:
// REASON", and 1. An exit code of 0 unlocks the session; any other leaves
// it locked for the saver that the guardian starts next. `scale` is the
// saver's pixel size (output pixels across one of the program's pixels);
// `onLocked` is called once the session is locked.
int RunLockedOnWayland(const std::string& programName, const std::string& commandLine, WaylandProgramMain program,
                       int scale, const std::function<void()>& onLocked);

}  // namespace platform
