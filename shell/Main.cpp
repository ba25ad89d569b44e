// polydra: the program on the user's display, through SDL2.
#include "platform/sdl/RunOnSdl.h"
#include "shell/ProgramEntry.h"

int main(int argc, char** argv)
{
    return platform::RunOnSdl(argc, argv, &PolydraMain, &PolydraLocksScreen);
}
