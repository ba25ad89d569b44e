/*
 * Checks how the start mode is chosen from the command line. FirstArgument cuts out the first
 * word, and IsConfigureSwitch decides on that word alone whether to configure.
 */
#include <gtest/gtest.h>

#include "shell/CommandLine.h"

namespace {

struct ModeCase {
    const char* commandLine;
    bool configure;
};

class StartModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(StartModeTest, FirstArgumentChoosesTheMode)
{
    const ModeCase& c = GetParam();
    EXPECT_EQ(IsConfigureSwitch(FirstArgument(c.commandLine)), c.configure) << '"' << c.commandLine << '"';
}

// Only an exact lower-case "/c" or "-c" in first place counts. Thus "/C" and "/c:1234" fail, "/s
// /c" fails because the first word is "/s", and a leading control byte is skipped like a blank.
INSTANTIATE_TEST_SUITE_P(CommandLines, StartModeTest,
                         ::testing::Values(ModeCase { "", false }, ModeCase { "/s", false }, ModeCase { "/C", false },
                                           ModeCase { "-C", false }, ModeCase { "/c:1234", false },
                                           ModeCase { "/cx", false }, ModeCase { "/s /c", false },
                                           ModeCase { "   ", false }, ModeCase { "/c", true }, ModeCase { "-c", true },
                                           ModeCase { "   /c", true }, ModeCase { "\t-c", true },
                                           ModeCase { "/c /s", true }, ModeCase { "\x01/c", true },
                                           ModeCase { "!/c", false }));  // '!' is the first printable byte

// Bytes above 127 are negative where char is signed, so a plain signed comparison with the blank
// would wrongly end the argument at them.
TEST(FirstArgument, StopsAtTheFirstBlankOrControlCharacter)
{
    EXPECT_EQ(FirstArgument("  /s\t/c"), "/s");
    EXPECT_EQ(FirstArgument("-root -window-id 5"), "-root");
    EXPECT_EQ(FirstArgument(""), "");
    // Bytes above 127 belong to the argument.
    EXPECT_EQ(FirstArgument("\xE9x y"), "\xE9x");
}

}  // namespace
