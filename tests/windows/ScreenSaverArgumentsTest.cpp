/*
 * Checks how a screen saver's argument string becomes a start mode, a window handle and a command
 * line for the program. The cases form a table, and a single test body runs once for each row. The
 * resulting command line is fed to the program's own switch parser, so the two readings of a start
 * cannot drift apart.
 */
#include <gtest/gtest.h>

#include "shell/CommandLine.h"
#include "windows/ScreenSaverArguments.h"

namespace {

// A `window` of 0 means that the arguments gave no usable handle.
struct ArgumentsCase {
    const char* arguments;
    SaverStartMode mode;
    std::uintptr_t window;
};

class ScreenSaverArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

// The program's command line for each start picks the program's own mode:
// the setup dialog for Setup, the saver for Saver and Preview.
TEST_P(ScreenSaverArgumentsTest, ChoosesTheModeTheWindowAndTheProgramsCommandLine)
{
    const ArgumentsCase& c = GetParam();
    SaverStart start = ReadScreenSaverArguments(c.arguments);
    EXPECT_EQ(start.mode, c.mode) << '"' << c.arguments << '"';
    EXPECT_EQ(start.window, c.window) << '"' << c.arguments << '"';
    // Holds in both directions: Setup must yield the configure switch, and the other modes must
    // not.
    EXPECT_EQ(IsConfigureSwitch(FirstArgument(start.programCommandLine)), c.mode == SaverStartMode::Setup)
        << '"' << c.arguments << "\" gives \"" << start.programCommandLine << '"';
}

// Switches work in either case, and a handle may follow a colon or a space. A handle must be
// digits to its end: "/c:12x" gives 0, not 12. "/cx" is not the setup switch, and unknown
// arguments start the saver with their number ignored.
INSTANTIATE_TEST_SUITE_P(
    WindowsStarts, ScreenSaverArgumentsTest,
    ::testing::Values(
        ArgumentsCase { "", SaverStartMode::Setup, 0 }, ArgumentsCase { "   ", SaverStartMode::Setup, 0 },
        ArgumentsCase { "/s", SaverStartMode::Saver, 0 }, ArgumentsCase { "/S", SaverStartMode::Saver, 0 },
        ArgumentsCase { "-s", SaverStartMode::Saver, 0 }, ArgumentsCase { "/c", SaverStartMode::Setup, 0 },
        ArgumentsCase { "/C", SaverStartMode::Setup, 0 }, ArgumentsCase { "/c:1234", SaverStartMode::Setup, 1234 },
        ArgumentsCase { "/c 5678", SaverStartMode::Setup, 5678 }, ArgumentsCase { "/c:12x", SaverStartMode::Setup, 0 },
        ArgumentsCase { "/p 4321", SaverStartMode::Preview, 4321 },
        ArgumentsCase { "/P:99", SaverStartMode::Preview, 99 }, ArgumentsCase { "/p", SaverStartMode::Preview, 0 },
        ArgumentsCase { "/cx", SaverStartMode::Saver, 0 }, ArgumentsCase { "/a 1234", SaverStartMode::Saver, 0 },
        ArgumentsCase { "anything", SaverStartMode::Saver, 0 }));

}  // namespace
