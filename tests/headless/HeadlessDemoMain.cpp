// headless_demo: the framework's demo program on the headless runner, so that
// the runner's command line can be tried and tested from a shell.
#include "platform/headless/RunHeadless.h"
#include "tests/framework/demo/DemoProgram.h"

int main(int argc, char** argv)
{
    return platform::RunHeadless(argc, argv, DemoProgramMain);
}
