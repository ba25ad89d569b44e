#pragma once
// Start and end of the platform layer, and the program's task start-up data.
// A program (or a test) starts the platform with a backend before its first
// window call and stops it after its last; stopping destroys every window,
// timer and queued message, so the platform can be started again. While it
// runs, ActiveBackend() (platform/backend/DisplayBackend.h) is its backend.

#include <string>

#include "platform/backend/DisplayBackend.h"
#include "platform/window/WindowManager.h"

namespace platform {

void StartPlatform(DisplayBackend& backend);
void StopPlatform();

// What GetCommandLine and GetStartupShowCommand report.
void SetProgramStartup(std::string commandLine, int showCommand);

}  // namespace platform
