// A password-protected saver through the headless runner.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/config/StateReport.h"
#include "tests/program/GdiLogTicks.h"
#include "tests/program/ProgramRun.h"

namespace {

constexpr int programEnded = 0;
constexpr int scriptEndedFirst = 3;

class ProtectedSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.WriteSettings("PWProtected=1\nPassword=" + Scrambled("secret") +
                              "\nRandom Color=0\nDrawing Color=65280\nStyle=1\n");
    }
    std::vector<Report> Reports() const { return ParseReports(program.out.str()); }

    ProgramRun program;
};

TEST_F(ProtectedSaverTest, AKeyOpensTheCentredPromptAndTheRightPasswordEndsTheSaver)
{
    ASSERT_EQ(program.Run("wait 100\nkey A\nstate\ntype secret\nkey Return\nwait 100\n"), programEnded)
        << program.err.str();
    std::vector<Report> reports = Reports();
    ASSERT_FALSE(reports.empty());
    const Report& report = reports[0];
    ASSERT_EQ(report.size(), 2U);
    const ReportedWindow& prompt = report[0];
    EXPECT_EQ(prompt.caption, "Polydra Screen Saver");
    EXPECT_EQ(prompt.Focus(), 107);
    EXPECT_LE(std::abs((prompt.left + prompt.right) - 640), 1);  // centred on the 640 x 480 screen
    EXPECT_LE(std::abs((prompt.top + prompt.bottom) - 480), 1);
    EXPECT_EQ(report[1].caption, "ScreenSaver");
}

TEST_F(ProtectedSaverTest, AWrongPasswordShowsTheMessageAndKeepsTheTextAndTheFocus)
{
    ASSERT_EQ(program.Run("key A\ntype nope\nkey Return\nstate\nkey Return\nstate\n"
                          "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype secret\nkey Return\n"),
              programEnded)
        << program.err.str();
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_EQ(reports[0].at(0).caption, "Screen Saver");  // the message box over the prompt
    EXPECT_EQ(reports[0].at(1).caption, "Polydra Screen Saver");
    const ReportedWindow& prompt = reports[1].at(0);
    EXPECT_EQ(prompt.caption, "Polydra Screen Saver");
    EXPECT_EQ(prompt.Focus(), 107);
    EXPECT_EQ(prompt.Control(107)->text, "****");
}

// Both passwords have the same length and last character, which seed the
// scrambling, so their scrambled forms differ only where they do: past the
// eighth character. The whole of it is compared.
TEST_F(ProtectedSaverTest, ALongPasswordWrongOnlyPastItsEighthCharacterIsRejected)
{
    const std::string stored = "saturnine42";
    const std::string typed = "saturninX42";
    ASSERT_NE(Scrambled(typed), Scrambled(stored));
    ASSERT_EQ(Scrambled(typed).substr(0, 8), Scrambled(stored).substr(0, 8));
    program.WriteSettings("PWProtected=1\nPassword=" + Scrambled(stored) + "\nStyle=1\n");
    std::string script = "key A\ntype " + typed + "\nkey Return\nstate\nkey Return\n";
    for (std::size_t i = 0; i < typed.size(); ++i) script += "key Backspace\n";
    script += "type " + stored + "\nkey Return\n";
    ASSERT_EQ(program.Run(script), programEnded) << program.err.str();
    std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].at(0).caption, "Screen Saver");  // the message box: the wrong one was refused
}

// The saver's own cursor is blank; a move that opens the prompt shows the
// arrow at once, before the pointer reaches the prompt.
TEST_F(ProtectedSaverTest, TheMoveThatOpensThePromptShowsTheArrow)
{
    ASSERT_EQ(program.Run("wait 100\nmove 330 250\nstate\nmove 340 260\nstate\n"), scriptEndedFirst);
    std::vector<std::string> pointers;
    std::istringstream lines(program.out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("pointer ", 0) == 0) pointers.push_back(line);
    }
    ASSERT_EQ(pointers.size(), 2U);
    EXPECT_EQ(pointers[0], "pointer 330,250 hidden image 32x32 blank");  // the first move only sets the start
    EXPECT_EQ(pointers[1], "pointer 340,260 visible image 32x32");
}

TEST_F(ProtectedSaverTest, AnEmptyFieldIsWrongWhenAPasswordIsSet)
{
    ASSERT_EQ(program.Run("click 320 240\nkey Return\nstate\n"), scriptEndedFirst);
    EXPECT_EQ(Reports().at(0).at(0).caption, "Screen Saver");
}

TEST_F(ProtectedSaverTest, CancelKeepsTheSaverAndTheNextMoveAwayIsAbsorbedAgain)
{
    for (const char* cancel : { "key Escape\n", "key Tab\nkey Tab\nkey Return\n" }) {
        ASSERT_EQ(program.Run(std::string("key A\n") + cancel + "state\nmove 10 10\nstate\nmove 20 20\nstate\n"),
                  scriptEndedFirst)
            << program.err.str();
        std::vector<Report> reports = Reports();
        ASSERT_EQ(reports.size(), 3U);
        EXPECT_EQ(reports[0].size(), 1U) << cancel;  // the saver alone
        EXPECT_EQ(reports[1].size(), 1U) << "the first move after the cancel is absorbed";
        ASSERT_EQ(reports[2].size(), 2U) << "the next move prompts again";
        EXPECT_EQ(reports[2][0].caption, "Polydra Screen Saver");
    }
}

TEST_F(ProtectedSaverTest, TheFigureTurnsBehindThePrompt)
{
    ASSERT_EQ(program.Run("wait 100\nkey A\nwait 500\nkey Escape\nwait 100\n"), scriptEndedFirst);
    std::vector<std::string> log = program.LogLines();
    // Between the prompt's first drawing and its end, the saver still ticks and draws.
    std::size_t ticks = 0;
    for (const LoggedTick& tick : SplitTicks(log)) ticks += !tick.Calls("Polyline").empty();
    EXPECT_GE(ticks, 14U);  // 700 ms of 50 ms ticks, 500 of them behind the prompt
}

TEST_F(ProtectedSaverTest, WithAnEmptyStoredPasswordAnEmptyFieldIsAccepted)
{
    program.WriteSettings("PWProtected=1\nPassword=\n");
    EXPECT_EQ(program.Run("key A\nkey Return\nwait 50\n"), programEnded);
}

}  // namespace
