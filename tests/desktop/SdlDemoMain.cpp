// sdl_demo: the framework's demo program on the SDL backend, run as polydra is.
#include "platform/sdl/RunOnSdl.h"
#include "tests/framework/demo/DemoProgram.h"

int main(int argc, char** argv)
{
    return platform::RunOnSdl(argc, argv, &DemoProgramMain);
}
