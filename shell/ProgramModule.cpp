/*
 * Installs the resources first because the windows look them up by name.
 */
#include "shell/ProgramModule.h"

#include "resources/ProgramResources.h"
#include "shell/ProgramEntry.h"

int PolydraModuleMain(const char* commandLine)
{
    InstallProgramResources();
    return PolydraMain(commandLine);
}
