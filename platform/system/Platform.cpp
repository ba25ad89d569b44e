#include "platform/system/Platform.h"

#include <memory>
#include <string>

#include "platform/backend/BackendTimeOfDay.h"
#include "platform/base/Check.h"
#include "platform/controls/ControlWindow.h"
#include "platform/gdi/GdiRegistry.h"
#include "platform/resource/CursorTable.h"
#include "platform/system/ProgramStartup.h"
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

}  // namespace

void StartPlatform(DisplayBackend& backend)
{
    if (running) StopPlatform();
    running = std::make_unique<RunningPlatform>(backend);
    SetActiveBackend(&backend);
    InstallWindowManager(&running->windows);
    SetTimeOfDaySource(&running->clock);
    // The system's own control classes exist before any program window does.
    RegisterStandardControls();
}

void StopPlatform()
{
    if (!running) return;
    InstallWindowManager(nullptr);
    SetActiveBackend(nullptr);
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
    POLYDRA_CHECK(running != nullptr, "Backend() called while the platform is not running");
    return running->backend;
}

void SetProgramStartup(std::string commandLine, int showCommand)
{
    RecordProgramStartup(std::move(commandLine), showCommand);
}


}  // namespace platform
