// polydra.scr: the program as a Windows screen saver.
#include "platform/win/WinApi.h"
#include "shell/ProgramEntry.h"
#include "windows/ProgramStartup.h"
#include "windows/ScreenSaverArguments.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR arguments, int showCommand)
{
    SaverStart start = ReadScreenSaverArguments(arguments != nullptr ? arguments : "");
    // A preview is not drawn yet: the saver must not take the whole screen for it.
    if (start.mode == SaverStartMode::Preview) return 0;
    SetProgramStartup(start.programCommandLine.c_str(), showCommand);
    return PolydraMain(start.programCommandLine.c_str());
}
