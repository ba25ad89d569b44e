// Task start-up: the program's instance, command line and show command.

#include <string>

#include "platform/system/ProgramStartup.h"
#include "platform/win/WinApi.h"

namespace {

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

namespace platform {

void RecordProgramStartup(std::string commandLine, int showCommand)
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
    return programInstance;
}

const char* GetCommandLine()
{
    return ProgramStartup().commandLine.c_str();
}

int GetStartupShowCommand()
{
    return ProgramStartup().showCommand;
}
