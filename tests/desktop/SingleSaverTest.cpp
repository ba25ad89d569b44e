// One saver at a time on a display: a second polydra in saver mode, as
// xautolock or xss-lock start one while one runs, leaves at once with 0 and
// shows nothing, and the first goes on as if nothing happened.

#include <signal.h>

#include "settings/PasswordScrambler.h"
#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t magenta = 0xFF00FF;  // "Drawing Color" 16711935 (0x00FF00FF)
constexpr std::uint32_t dialogGrey = 0xC0C0C0;

const std::string settingsText = "[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n";

std::string ProtectedSettings()
{
    char scrambled[passwordBufferSize] = "secret";
    ScramblePassword(scrambled, scrambled);
    return settingsText + "PWProtected=1\nPassword=" + scrambled + "\n";
}

class SingleSaver : public DesktopTest {
protected:
    // Starts the first saver and waits for its figure.
    std::unique_ptr<ChildProcess> StartFirst(const std::string& settings)
    {
        WriteSettings(settings);
        std::unique_ptr<ChildProcess> first = StartProgram(POLYDRA_PROGRAM, {});
        EXPECT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) > 0; })) << ErrorOutput();
        EXPECT_TRUE(WaitForKeyboard("ScreenSaver")) << "the saver never took the keyboard";
        return first;
    }

    // A second saver ends by itself with 0 and never maps a window.
    void SecondSaverLeaves()
    {
        std::unique_ptr<ChildProcess> second = StartProgram(POLYDRA_PROGRAM, { "/s" });
        std::size_t mostSavers = 0;
        bool ended = WaitUntil(showLimit, [&] {
            std::size_t savers = 0;
            for (const XWindowInfo& window : Probe().TopLevels()) savers += window.name == "ScreenSaver" ? 1 : 0;
            mostSavers = std::max(mostSavers, savers);
            return !second->Running();
        });
        ASSERT_TRUE(ended) << "the second saver is still running";
        EXPECT_EQ(second->WaitForExit(1s), 0) << ErrorOutput();
        EXPECT_EQ(mostSavers, 1u) << "the second saver showed a window";
    }

    // The first saver still draws: its picture changes.
    void FirstSaverTurns()
    {
        ScreenImage before = Probe().Grab();
        EXPECT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().pixels != before.pixels; }))
            << "the first saver stopped drawing";
    }
};

TEST_F(SingleSaver, ASecondSaverLeavesAndTheFirstEndsOnOneKey)
{
    std::unique_ptr<ChildProcess> first = StartFirst(settingsText);
    SecondSaverLeaves();
    ASSERT_TRUE(first->Running());
    FirstSaverTurns();

    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_EQ(first->WaitForExit(endLimit), 0) << ErrorOutput();

    // With the first gone, the next saver runs.
    std::unique_ptr<ChildProcess> next = StartFirst(settingsText);
    EXPECT_TRUE(next->Running());
    next->Signal(SIGTERM);
    EXPECT_EQ(next->WaitForExit(endLimit), 0) << ErrorOutput();
}

// The keys all go to the one saver's prompt: the right password ends it.
TEST_F(SingleSaver, BesideAProtectedSaverTheRightPasswordEndsIt)
{
    std::unique_ptr<ChildProcess> first = StartFirst(ProtectedSettings());
    SecondSaverLeaves();

    EXPECT_TRUE(Xdotool({ "key", "a" }));
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(dialogGrey) > 10000; })) << "no prompt";
    EXPECT_TRUE(Xdotool({ "type", "secret" }));
    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    EXPECT_EQ(first->WaitForExit(endLimit), 0) << ErrorOutput();
}

// The setup dialog is no saver: it opens while a saver runs.
TEST_F(SingleSaver, ConfigureModeOpensBesideARunningSaver)
{
    std::unique_ptr<ChildProcess> saver = StartFirst(settingsText);
    std::unique_ptr<ChildProcess> setup = StartProgram(POLYDRA_PROGRAM, { "/c" });
    EXPECT_TRUE(WaitUntil(showLimit, [&] { return Probe().Find("Polydra Setup").has_value(); })) << ErrorOutput();
    EXPECT_TRUE(setup->Running());
    setup->Signal(SIGTERM);
    EXPECT_EQ(setup->WaitForExit(endLimit), 0) << ErrorOutput();
    EXPECT_TRUE(saver->Running());
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

}  // namespace
}  // namespace desktop
