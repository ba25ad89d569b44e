/*
 * Runs SaverApp, and works out from the command line and settings whether such a run locks the
 * screen.
 */
#include "shell/ProgramEntry.h"

#include "platform/framework/RunProgram.h"
#include "platform/win/WinApi.h"
#include "settings/SettingsKeys.h"
#include "shell/CommandLine.h"
#include "shell/SaverApp.h"

int PolydraMain(const char* /*commandLine*/)
{
    return fw::RunProgram<SaverApp>();
}

bool PolydraLocksScreen(const char* commandLine)
{
    if (IsConfigureSwitch(FirstArgument(commandLine != nullptr ? commandLine : ""))) return false;
    // Just the value 1 counts; a missing key gives the default 0, unprotected.
    return GetPrivateProfileInt(settingsSection, pwProtectedKey, pwProtectedDefault, settingsFileName) == 1;
}
