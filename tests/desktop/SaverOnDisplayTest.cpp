// The real polydra in saver mode on an X display of its own.

#include <signal.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/gfx/Rect.h"
#include "settings/PasswordScrambler.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/support/PngReader.h"

namespace desktop {
namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t magenta = 0xFF00FF;  // "Drawing Color" 16711935 (0x00FF00FF)

enum class Ending { Key, Button, SecondMove, Terminate, Interrupt };

struct SaverRun {
    const char* name;
    int style;  // 1 Lines, 0 Dots
    std::size_t fewestPixels;
    Ending ending;
};

void PrintTo(const SaverRun& run, std::ostream* out)
{
    *out << run.name;
}

class SaverOnDisplay : public DesktopTest, public ::testing::WithParamInterface<SaverRun> {
protected:
    void End(Ending ending, ChildProcess& saver)
    {
        switch (ending) {
        case Ending::Key: EXPECT_TRUE(Xdotool({ "key", "a" })); break;
        case Ending::Button: EXPECT_TRUE(Xdotool({ "click", "1" })); break;
        case Ending::SecondMove:
            // The first move away from the start is absorbed; the second ends the saver.
            EXPECT_TRUE(Xdotool({ "mousemove", "100", "100" }));
            std::this_thread::sleep_for(400ms);
            EXPECT_TRUE(saver.Running()) << "the first move ended the saver";
            EXPECT_TRUE(Xdotool({ "mousemove", "200", "150" }));
            break;
        case Ending::Terminate: saver.Signal(SIGTERM); break;
        case Ending::Interrupt: saver.Signal(SIGINT); break;
        }
    }
};

TEST_P(SaverOnDisplay, DrawsInTheDrawingColourOnBlackAndEndsWithZero)
{
    const SaverRun& run = GetParam();
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=" + std::to_string(run.style) +
                  "\n");
    std::unique_ptr<ChildProcess> saver = StartProgram(POLYDRA_PROGRAM, {});

    ScreenImage screen;
    bool drawn = WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(magenta) >= run.fewestPixels && screen.CountOther(black, magenta) == 0;
    });
    ASSERT_TRUE(drawn) << "after 2 s: " << screen.Count(magenta) << " pixels of the drawing colour, "
                       << screen.CountOther(black, magenta) << " of other colours than black; " << ErrorOutput();
    std::optional<XWindowInfo> window = Probe().Find("ScreenSaver");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x, 0);
    EXPECT_EQ(window->y, 0);
    EXPECT_EQ(window->width, ScreenWidth());
    EXPECT_EQ(window->height, ScreenHeight());
    EXPECT_TRUE(Probe().PointerInvisible());

    ASSERT_TRUE(WaitForKeyboard("ScreenSaver")) << "the saver never took the keyboard";
    End(run.ending, *saver);
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Runs, SaverOnDisplay,
                         ::testing::Values(SaverRun { "LinesEndedByKey", 1, 100, Ending::Key },
                                           SaverRun { "DotsEndedByButton", 0, 40, Ending::Button },
                                           SaverRun { "LinesEndedBySecondMove", 1, 100, Ending::SecondMove },
                                           SaverRun { "DotsEndedBySigterm", 0, 40, Ending::Terminate },
                                           SaverRun { "LinesEndedBySigint", 1, 100, Ending::Interrupt }),
                         [](const auto& run) { return std::string(run.param.name); });

class Saver : public DesktopTest {};

// The figure keeps turning: the picture changes from one look to the next.
TEST_F(Saver, FigureKeepsTurning)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    std::unique_ptr<ChildProcess> saver = StartProgram(POLYDRA_PROGRAM, {});
    ScreenImage first;
    ASSERT_TRUE(WaitUntil(showLimit, [&] {
        first = Probe().Grab();
        return first.Count(magenta) > 0;
    }));
    bool changed = WaitUntil(showLimit, [&] { return Probe().Grab().pixels != first.pixels; });
    EXPECT_TRUE(changed);
    ASSERT_TRUE(WaitForKeyboard("ScreenSaver")) << "the saver never took the keyboard";
    EXPECT_TRUE(Xdotool({ "key", "Escape" }));
    EXPECT_EQ(saver->WaitForExit(endLimit), 0);
}

// The settings of a saver protected by the password "secret", stored as the
// setup dialog stores it: scrambled.
std::string ProtectedSettings()
{
    char scrambled[passwordBufferSize] = "secret";
    ScramblePassword(scrambled, scrambled);
    return std::string("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\nPWProtected=1\n") +
           "Password=" + scrambled + "\n";
}

constexpr std::uint32_t dialogGrey = 0xC0C0C0;
constexpr std::uint32_t stopIconRed = 0xFF0000;  // only the message box's stop icon has it

// A protected saver asks for the password in a prompt that is drawn into the
// saver's own window over the turning figure, with the pointer shown.
class ProtectedSaver : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteSettings(ProtectedSettings());
        saver_ = StartProgram(POLYDRA_PROGRAM, {});
        ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) > 0; })) << ErrorOutput();
        ASSERT_TRUE(WaitForKeyboard("ScreenSaver")) << "the saver never took the keyboard";

        EXPECT_TRUE(Xdotool({ "key", "a" }));
        ScreenImage screen;
        ASSERT_TRUE(WaitUntil(showLimit,
                              [&] {
                                  screen = Probe().Grab();
                                  return screen.Count(dialogGrey) > 10000 && screen.Count(magenta) > 0;
                              }))
            << screen.Count(dialogGrey) << " grey pixels";
        EXPECT_FALSE(Probe().PointerInvisible());
        std::vector<std::string> names;
        for (const XWindowInfo& window : Probe().TopLevels()) names.push_back(window.name);
        EXPECT_EQ(names, (std::vector<std::string> { "ScreenSaver" })) << "the prompt has a window of its own";
        ASSERT_TRUE(saver_->Running());
    }

    bool MessageBoxShown() { return Probe().Grab().Count(stopIconRed) > 100; }

    std::unique_ptr<ChildProcess> saver_;
};

// The prompt as the headless runner draws it on a virtual screen of the same
// size: its window rectangle from the `state` report, and the screen's pixels.
struct VirtualPrompt {
    platform::Rect rect;
    std::optional<platform::Surface> screen;
};

VirtualPrompt PromptOnVirtualScreen(const std::filesystem::path& profileFolder, int width, int height)
{
    std::filesystem::path script = profileFolder / "prompt.script";
    std::filesystem::path snap = profileFolder / "prompt.png";
    std::ofstream(script) << "wait 200\nkey a\nwait 200\nstate\nsnap " << snap.string() << "\n";
    ChildOptions options;
    options.arguments = { POLYDRA_HEADLESS_PROGRAM,
                          "--screen",
                          std::to_string(width) + "x" + std::to_string(height),
                          "--profile-dir",
                          profileFolder.string(),
                          "--script",
                          script.string() };
    options.outputFile = (profileFolder / "prompt.txt").string();
    RunToEnd(options, endLimit);  // the script ends with the prompt open

    VirtualPrompt prompt;
    static const std::regex dialog(R"(^window "#32770" (-?\d+),(-?\d+),(-?\d+),(-?\d+) )");
    std::istringstream report(ReadFile(options.outputFile));
    std::string line;
    std::smatch match;
    while (std::getline(report, line)) {
        if (std::regex_search(line, match, dialog)) {
            prompt.rect = { std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4]) };
        }
    }
    prompt.screen = std::move(platform::ReadPng(snap.string()).surface);
    return prompt;
}

// The first pixel of `area` where the X screen differs from the virtual one; nullopt when none does.
std::optional<platform::Point> FirstDifference(const ScreenImage& shown, const platform::Surface& expected,
                                               const platform::Rect& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (shown.At(x, y) != expected.At(x, y)) return platform::Point { x, y };
        }
    }
    return std::nullopt;
}

// The prompt over the saver is composed on the display from the two
// windows' pixels as it is shown: it must be there pixel for pixel as on the
// headless runner's virtual screen, while the figure turns behind it. (The
// caret blinks: some grab matches the virtual screen's.)
TEST_F(ProtectedSaver, ThePromptIsDrawnExactly)
{
    VirtualPrompt expected = PromptOnVirtualScreen(ProfileFolder(), ScreenWidth(), ScreenHeight());
    ASSERT_TRUE(expected.screen.has_value());
    ASSERT_FALSE(expected.rect.IsEmpty()) << ReadFile((ProfileFolder() / "prompt.txt").string());
    ASSERT_TRUE(expected.screen->Bounds().Intersect(expected.rect) == expected.rect);
    std::optional<platform::Point> differs;
    bool same = WaitUntil(showLimit, [&] {
        differs = FirstDifference(Probe().Grab(), *expected.screen, expected.rect);
        return !differs.has_value();
    });
    EXPECT_TRUE(same) << "first at " << differs->x << "," << differs->y;
    EXPECT_TRUE(saver_->Running());
}

TEST_F(ProtectedSaver, RightPasswordEndsItWithZero)
{
    EXPECT_TRUE(Xdotool({ "type", "secret" }));
    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    EXPECT_EQ(saver_->WaitForExit(endLimit), 0) << ErrorOutput();
}

// A wrong password is answered by a message box; after it the prompt is
// still there, and the right password still ends the saver.
TEST_F(ProtectedSaver, WrongPasswordShowsTheMessageBoxAndTheSaverStays)
{
    EXPECT_TRUE(Xdotool({ "type", "secreT" }));
    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return MessageBoxShown(); })) << "no message box";
    EXPECT_TRUE(saver_->Running());

    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    EXPECT_TRUE(WaitUntil(showLimit, [&] { return !MessageBoxShown(); })) << "the message box stayed";
    EXPECT_TRUE(saver_->Running()) << "a wrong password ended the saver";
    EXPECT_GT(Probe().Grab().Count(dialogGrey), 10000u) << "the prompt went with the message box";

    // Clear the wrong text, whether the field selected it or not, and type the right one.
    EXPECT_TRUE(Xdotool({ "key", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace" }));
    EXPECT_TRUE(Xdotool({ "type", "secret" }));
    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    EXPECT_EQ(saver_->WaitForExit(endLimit), 0) << ErrorOutput();
}

// The end of the session with the prompt open: the saver refuses the close
// that follows the prompt's, so the program is stopped, with 0.
TEST_F(ProtectedSaver, SigtermWithThePromptOpenEndsItWithZero)
{
    saver_->Signal(SIGTERM);
    EXPECT_EQ(saver_->WaitForExit(endLimit), 0) << ErrorOutput();
}

TEST_F(ProtectedSaver, SigintWithoutThePromptEndsItWithZero)
{
    EXPECT_TRUE(Xdotool({ "key", "Escape" }));  // Cancel: the saver goes on
    EXPECT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(dialogGrey) == 0; })) << "the prompt stayed";
    EXPECT_TRUE(saver_->Running());
    saver_->Signal(SIGINT);
    EXPECT_EQ(saver_->WaitForExit(endLimit), 0) << ErrorOutput();
}

}  // namespace
}  // namespace desktop
