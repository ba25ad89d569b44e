#include "platform/system/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/controls/ControlClasses.h"
#include "platform/gdi/GdiRegistry.h"
#include "platform/system/BackendTimeOfDay.h"
#include "platform/system/ProgramStartup.h"
#include "platform/window/CursorTable.h"
#include "platform/window/WindowManager.h"

namespace platform {
namespace {

struct RunningPlatform {
    explicit RunningPlatform(DisplayBackend& displayBackend)
        : backend(displayBackend), clock(displayBackend), windows(displayBackend)
    {
    }
    DisplayBackend& backend;
    BackendTimeOfDay clock;
    WindowManager windows;
};

std::unique_ptr<RunningPlatform> running;
std::optional<int> lastTermination;

}  // namespace

void StartPlatform(DisplayBackend& backend)
{
    if (running) StopPlatform();
    lastTermination.reset();
    running = std::make_unique<RunningPlatform>(backend);
    InstallWindowManager(&running->windows);
    SetTimeOfDaySource(&running->clock);
    // The system's own control classes exist before any program window does.
    RegisterStandardControls();
}

void StopPlatform()
{
    if (!running) return;
    lastTermination = running->windows.queue.Termination();
    InstallWindowManager(nullptr);
    SetTimeOfDaySource(nullptr);
    running->windows.Clear();
    running.reset();
    ResetGdi();
    ClearCursorTable();
}

bool PlatformStarted()
{
    return running != nullptr;
}

DisplayBackend& Backend()
{
    if (!running) {
        std::fprintf(stderr, "%s:%d: Backend() called while the platform is not running\n", __FILE__, __LINE__);
        std::abort();
    }
    return running->backend;
}

void SetProgramStartup(std::string commandLine, int showCommand)
{
    RecordProgramStartup(std::move(commandLine), showCommand);
}

std::optional<int> TerminationExitCode()
{
    if (running) return running->windows.queue.Termination();
    return lastTermination;
}

}  // namespace platform
