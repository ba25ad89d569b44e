#include "shell/ProgramEntry.h"

#include "platform/framework/RunProgram.h"
#include "resources/ProgramResources.h"
#include "shell/SaverApp.h"

int PolydraMain(const char* /*commandLine*/)
{
    InstallProgramResources();
    return fw::RunProgram<SaverApp>();
}
