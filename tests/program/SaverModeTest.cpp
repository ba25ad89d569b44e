/*
 * Runs the saver through ProgramRun with a scripted sequence of waits and input, then judges the
 * run by its traces: the exit status, the GDI log cut into ticks, the state report or a snapshot.
 * The drawing tests carry each tick's output over to the next, because a tick must erase exactly
 * what the one before it drew. The input tests are tables of scripts with the exit status each
 * should give, one for a single display and one for two.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/program/GdiLogTicks.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/PngReader.h"

namespace {

constexpr int programEnded = 0;
// The script ran out while the saver was still running, which is the expected result wherever a
// test only watches it.
constexpr int scriptEndedFirst = 3;

class SaverModeTest : public ::testing::Test {
protected:
    ProgramRun program;
};

TEST_F(SaverModeTest, LinesTicksRetraceThePreviousOutlinesInBlackBeforeDrawing)
{
    // The colour is stored with red in the lowest byte: 65280 is 0x00FF00, logged as #00ff00.
    program.WriteSettings("Random Color=0\nDrawing Color=65280\nStyle=1\n");
    ASSERT_EQ(program.Run("wait 3000\n"), scriptEndedFirst) << program.err.str();
    std::vector<LoggedTick> ticks = SplitTicks(program.LogLines());
    // One tick per 50 ms: 3000 / 50 = 60.
    ASSERT_EQ(ticks.size(), 60U);

    std::vector<std::string> previousDraws;
    bool aFaceTurned = false;
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        const LoggedTick& tick = ticks[t];
        ASSERT_EQ(tick.Calls("GetDC").size(), 1U);
        ASSERT_EQ(tick.Calls("ReleaseDC").size(), 1U);
        // Both pens are created and deleted within the same tick, so a long run does not pile up
        // GDI objects.
        ASSERT_EQ(tick.Calls("CreatePen").size(), 2U);
        ASSERT_EQ(tick.Calls("DeleteObject").size(), 2U);
        std::vector<std::string> erased, drawn;
        for (const std::string& line : tick.Calls("Polyline")) {
            LoggedPolyline polyline = ParsePolyline(line);
            if (polyline.colour == "#000000") {
                ASSERT_TRUE(drawn.empty()) << "the erase pass ends before the draw pass begins";
                erased.push_back(polyline.points);
            } else {
                ASSERT_EQ(polyline.colour, "#00ff00");
                drawn.push_back(polyline.points);
            }
        }
        if (t == 0) {
            EXPECT_TRUE(erased.empty()) << "the first tick erases nothing";
        }
        // Points are compared as text and in order. An outline missing here would stay on the
        // screen. On the first tick both lists are empty.
        EXPECT_EQ(erased, previousDraws) << "tick " << t;
        EXPECT_FALSE(drawn.empty());
        // A changed number of outlines is the sign of a turn. Without it the run would never have
        // tested erasing a different number of outlines than it draws.
        if (t > 0 && drawn.size() != previousDraws.size()) aFaceTurned = true;
        previousDraws = drawn;
    }
    EXPECT_TRUE(aFaceTurned) << "over three seconds some face turns away or toward the viewer";
}

TEST_F(SaverModeTest, DotsTicksEraseAndDrawDotByDot)
{
    // 255 is 0x0000FF with red in the lowest byte, hence #ff0000 below.
    program.WriteSettings("Random Color=0\nDrawing Color=255\nStyle=0\n");
    ASSERT_EQ(program.Run("wait 1000\n"), scriptEndedFirst) << program.err.str();
    std::vector<LoggedTick> ticks = SplitTicks(program.LogLines());
    ASSERT_EQ(ticks.size(), 20U);

    // Unlike the lines, the dots are erased on the first tick too, all 250 of them at the starting
    // position 0,0.
    std::vector<std::string> previous(250, "0 0");
    for (const LoggedTick& tick : ticks) {
        std::vector<std::string> pixels = tick.Calls("SetPixel");
        ASSERT_EQ(pixels.size(), 500U);
        ASSERT_TRUE(tick.Calls("CreatePen").empty());
        std::vector<std::string> drawn;
        for (std::size_t i = 0; i < 250; ++i) {
            // Erasing and drawing alternate for each dot: dot 3 is erased by entry 6 and drawn by
            // entry 7.
            EXPECT_EQ(PixelOf(pixels[2 * i]), previous[i] + " #000000");
            std::string dot = PixelOf(pixels[2 * i + 1]);
            ASSERT_EQ(dot.substr(dot.size() - 7), "#ff0000");
            // Cuts off the seven characters of the colour and the blank before it: "12 34 #ff0000"
            // leaves "12 34".
            drawn.push_back(dot.substr(0, dot.size() - 8));
        }
        previous = drawn;
    }
}

// The name becomes part of the gtest name, so it may hold only letters and digits. expected is the
// runner's exit status.
struct InputCase {
    const char* name;
    const char* script;
    int expected;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SaverInputTest : public SaverModeTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SaverInputTest, EndsExactlyWhenItShould)
{
    // The scripts end with a wait after the last input, which gives a saver that should end the
    // time to do so.
    EXPECT_EQ(program.Run(GetParam().script), GetParam().expected) << program.err.str();
}

// The pointer starts at the centre of the 640 x 480 screen.
INSTANTIATE_TEST_SUITE_P(
    Unprotected, SaverInputTest,
    ::testing::Values(InputCase { "Key", "wait 100\nkey A\nwait 100\n", programEnded },
                      InputCase { "AltKey", "wait 100\nkey Alt+X\nwait 100\n", programEnded },
                      InputCase { "LeftButton", "wait 100\nclick 320 240\nwait 100\n", programEnded },
                      InputCase { "RightButton", "click 320 240 right\nwait 100\n", programEnded },
                      InputCase { "MiddleButton", "click 320 240 middle\nwait 100\n", programEnded },
                      InputCase { "FirstMoveAbsorbed", "wait 100\nmove 10 10\nwait 200\n", scriptEndedFirst },
                      InputCase { "SecondMoveEnds", "move 10 10\nwait 100\nmove 11 10\nwait 100\n", programEnded },
                      InputCase { "MovesAtTheStartDoNothing", "move 320 240\nmove 320 240\nmove 320 240\nwait 100\n",
                                  scriptEndedFirst },
                      InputCase { "BackAtTheStartIsNoMove", "move 10 10\nmove 320 240\nwait 50\n", scriptEndedFirst }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A second display left of the primary one, the pointer starting on it.
const std::vector<std::string> twoDisplays { "--displays", "640x480+0+0,320x240-320+0", "--pointer", "-100,100" };

// A fixture of its own, because gtest runs every value set of a fixture through all its TEST_P
// bodies, and these scripts need the second display.
class SeveralDisplaysInputTest : public SaverModeTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SeveralDisplaysInputTest, InputOnEveryDisplayReachesTheSaver)
{
    // The empty list stands for the program's own arguments; the displays are options of the
    // runner and go before the "--".
    EXPECT_EQ(program.Run(GetParam().script, {}, twoDisplays), GetParam().expected) << program.err.str();
}

// The left display spans x from -320 to -1. The first move, to -300, is absorbed and the step to
// -301 ends the saver. Returning to the start at -100,100 does not count as a move, even after a
// visit to the primary display.
INSTANTIATE_TEST_SUITE_P(
    LeftOfThePrimary, SeveralDisplaysInputTest,
    ::testing::Values(InputCase { "ClickOnTheLeftDisplay", "wait 100\nclick -300 10\nwait 100\n", programEnded },
                      InputCase { "SecondMoveOnTheLeftDisplayEnds", "move -300 10\nwait 100\nmove -301 10\nwait 100\n",
                                  programEnded },
                      InputCase { "MovesAtTheStartDoNothing", "move -100 100\nmove -100 100\nwait 100\n",
                                  scriptEndedFirst },
                      InputCase { "BackAtTheStartIsNoMove", "move 10 10\nmove -100 100\nwait 50\n", scriptEndedFirst }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The saver covers both displays; the password prompt opens centred on the primary one.
TEST_F(SaverModeTest, OverSeveralDisplaysTheSaverCoversThemAllAndThePromptIsOnThePrimary)
{
    program.WriteSettings("PWProtected=1\nPassword=" + Scrambled("pw") + "\n");
    ASSERT_EQ(program.Run("wait 100\nstate\nkey a\nstate\n", {}, twoDisplays), scriptEndedFirst) << program.err.str();
    std::string report = program.out.str();
    // The numbers are left, top, right and bottom: 320 + 640 = 960 pixels wide.
    EXPECT_NE(report.find("window \"ScreenSaverClass\" -320,0,640,480 \"ScreenSaver\""), std::string::npos) << report;
    std::smatch prompt;
    // "#32770" is the window class of Windows dialogs. The matches point into report, so it has to
    // outlive them.
    ASSERT_TRUE(std::regex_search(report, prompt, std::regex(R"(window "#32770" (-?\d+),(-?\d+),(-?\d+),(-?\d+) )")))
        << report;
    // The middle of both displays together would be x = (-320 + 640) / 2 = 160, so 320 shows that
    // the primary one was used. The tolerance allows for odd sizes.
    EXPECT_NEAR((std::stoi(prompt[1]) + std::stoi(prompt[3])) / 2, 320, 1);
    EXPECT_NEAR((std::stoi(prompt[2]) + std::stoi(prompt[4])) / 2, 240, 1);
}

TEST_F(SaverModeTest, TheWindowCoversTheScreenInBlack)
{
    program.WriteSettings("Random Color=0\nDrawing Color=65280\nStyle=1\n");
    // Saved in the profile folder, so it is removed along with it.
    std::string snap = program.profile.File("saver.png").string();
    ASSERT_EQ(program.Run("wait 500\nsnap " + snap + "\n"), scriptEndedFirst) << program.err.str();
    platform::PngImage image = platform::ReadPng(snap);
    ASSERT_TRUE(image.surface) << image.error;
    int green = 0, other = 0;
    for (int y = 0; y < image.surface->Height(); ++y)
        for (int x = 0; x < image.surface->Width(); ++x) {
            platform::Pixel p = image.surface->At(x, y);
            if (p == 0x00FF00) {
                ++green;
            } else if (p != 0) {
                ++other;
            }
        }
    // The lower bound keeps an entirely black picture from passing.
    EXPECT_GT(green, 100) << "the figure's outlines in the drawing colour";
    EXPECT_EQ(other, 0) << "everything else black";
}

}  // namespace
