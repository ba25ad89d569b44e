/*
 * Reads a tick period from the command line and runs the demo application with it until the
 * program ends.
 */
#include "tests/framework/demo/DemoProgram.h"

#include <cstdlib>

#include "platform/framework/RunProgram.h"
#include "tests/framework/demo/DemoApplication.h"

namespace {

constexpr UINT defaultTickPeriodMs = 50;

UINT TickPeriodFrom(const char* commandLine)
{
    if (commandLine == nullptr) return defaultTickPeriodMs;
    char* end = nullptr;
    const long period = std::strtol(commandLine, &end, 10);
    // The number must end at a blank or the end of the text: "20 x" gives 20, "20ms" gives 50.
    const bool argumentEnds = *end == '\0' || *end == ' ' || *end == '\t';
    if (end == commandLine || !argumentEnds || period <= 0 || period > 60000) return defaultTickPeriodMs;
    return static_cast<UINT>(period);
}

}  // namespace

int DemoProgramMain(const char* commandLine)
{
    return fw::RunProgram<fwdemo::DemoApplication>(TickPeriodFrom(commandLine));
}
