// The program's start-up calls on the system.
#include <string>

#include "platform/win/WinApi.h"
#include "windows/ProgramStartup.h"

namespace {

// Holds its own copy, since the pointer from GetCommandLine must outlive the caller's text;
// setting it again may invalidate that pointer.
std::string programCommandLine;
int startupShowCommand = SW_SHOWNORMAL;

}  // namespace

void SetProgramStartup(const char* commandLine, int showCommand)
{
    // A std::string must not be assigned a null pointer, so null becomes an empty command line.
    programCommandLine = commandLine != nullptr ? commandLine : "";
    startupShowCommand = showCommand;
}

const char* GetCommandLine()
{
    return programCommandLine.c_str();
}

int GetStartupShowCommand()
{
    return startupShowCommand;
}

BOOL InitTask()
{
    return TRUE;
}

HINSTANCE GetProgramInstance()
{
    // A null name means the module of the running executable.
    return GetModuleHandleA(nullptr);
}

void* GetWindowUserData(HWND window)
{
    return reinterpret_cast<void*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void SetWindowUserData(HWND window, void* data)
{
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
}
