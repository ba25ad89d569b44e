// Start and stop of the platform, and task start-up: the program's instance,
// command line and show command.

#include "platform/system/Platform.h"

#include <memory>
#include <string>

#include "platform/base/TimeOfDay.h"
#include "platform/controls/ControlWindow.h"
#include "platform/gdi/GdiTable.h"
#include "platform/resource/CursorTable.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

// The time of day as the running backend reports it (virtual in the headless
// backend); the time-of-day source while the platform runs.
class BackendTimeOfDay final : public TimeOfDaySource {
public:
    explicit BackendTimeOfDay(DisplayBackend& backend) : backend_(backend) {}
    TimeOfDay Now() const override { return backend_.LocalTime(); }

private:
    DisplayBackend& backend_;
};

struct RunningPlatform {
    explicit RunningPlatform(DisplayBackend& backend) : clock(backend), windows(backend) {}
    BackendTimeOfDay clock;
    WindowManager windows;
};

std::unique_ptr<RunningPlatform> running;

struct Startup {
    std::string commandLine;
    int showCommand = SW_SHOWNORMAL;
};

Startup& ProgramStartup()
{
    static Startup startup;
    return startup;
}

// Any fixed non-null value serves: the instance only names the program's resources.
const HINSTANCE programInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t { 0x400000 });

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

void SetProgramStartup(std::string commandLine, int showCommand)
{
    ProgramStartup() = { std::move(commandLine), showCommand };
}

}  // namespace platform

BOOL InitTask()
{
    return TRUE;
}

HINSTANCE GetProgramInstance()
{
    return platform::programInstance;
}

const char* GetCommandLine()
{
    return platform::ProgramStartup().commandLine.c_str();
}

int GetStartupShowCommand()
{
    return platform::ProgramStartup().showCommand;
}
