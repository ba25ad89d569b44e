#include "shell/ProgramEntry.h"

#include "platform/framework/RunProgram.h"
#include "platform/win/WinApi.h"
#include "resources/ProgramResources.h"
#include "settings/SettingsKeys.h"
#include "shell/CommandLine.h"
#include "shell/SaverApp.h"

int PolydraMain(const char* /*commandLine*/)
{
    InstallProgramResources();
    return fw::RunProgram<SaverApp>();
}

bool PolydraLocksScreen(const char* commandLine)
{
    if (IsConfigureSwitch(FirstArgument(commandLine != nullptr ? commandLine : ""))) return false;
    return GetPrivateProfileInt(settingsSection, pwProtectedKey, pwProtectedDefault, settingsFileName) == 1;
}
