// polydra.scr: the program as a Windows screen saver.
#include "platform/win/WinApi.h"
#include "shell/ProgramEntry.h"
#include "windows/PreviewWindow.h"
#include "windows/ProgramStartup.h"
#include "windows/ScreenSaverArguments.h"
#include "windows/SetupOwner.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR arguments, int showCommand)
{
    SaverStart start = ReadScreenSaverArguments(arguments != nullptr ? arguments : "");
    if (start.mode == SaverStartMode::Preview) {
        // Without a window to draw in there is nothing to preview.
        HWND host = reinterpret_cast<HWND>(start.window);
        if (host == nullptr || !IsWindow(host)) return 0;
        StartPreviewIn(host);
    }
    if (start.mode == SaverStartMode::Setup) SetSetupOwner(reinterpret_cast<HWND>(start.window));
    SetProgramStartup(start.programCommandLine.c_str(), showCommand);
    return PolydraMain(start.programCommandLine.c_str());
}
