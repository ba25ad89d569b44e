// polydra-headless: the program on a virtual screen, driven by a script.
#include "platform/headless/RunHeadless.h"
#include "shell/ProgramModule.h"

int main(int argc, char** argv)
{
    return platform::RunHeadless(argc, argv, &PolydraModuleMain);
}
