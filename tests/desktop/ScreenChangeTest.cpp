// The real polydra in saver mode while the screen changes size (RandR), on
// Xtigervnc, whose screen `xrandr -s` resizes: the saver covers the new
// screen, and the password prompt opens centred on it.

#include <climits>

#include "settings/PasswordScrambler.h"
#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

constexpr std::uint32_t magenta = 0xFF00FF;       // "Drawing Color" 16711935 (0x00FF00FF)
constexpr std::uint32_t desktopGreen = 0x00FF00;  // the root window's background: the desktop
constexpr std::uint32_t dialogGrey = 0xC0C0C0;

struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;  // exclusive
    int bottom = INT_MIN;
};

Box BoxOf(const ScreenImage& screen, std::uint32_t colour)
{
    Box box;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.At(x, y) != colour) continue;
            box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                    std::max(box.bottom, y + 1) };
        }
    }
    return box;
}

class ScreenChange : public DesktopTest {
protected:
    bool ResizableScreen() const override { return true; }

    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!OnPath("xrandr")) GTEST_SKIP() << "xrandr is not installed (Debian package x11-xserver-utils)";
        ShowGreenDesktop();
    }

    // The root window in green, so that any part of the desktop that the
    // saver leaves uncovered shows.
    void ShowGreenDesktop()
    {
        ::Display* x = XOpenDisplay(Display().c_str());
        ASSERT_NE(x, nullptr);
        XSetWindowBackground(x, DefaultRootWindow(x), desktopGreen);
        XClearWindow(x, DefaultRootWindow(x));
        XSetCloseDownMode(x, RetainPermanent);
        XCloseDisplay(x);
    }

    std::unique_ptr<ChildProcess> StartSaver()
    {
        return StartProgram(POLYDRA_PROGRAM, {}, { { "LSAN_OPTIONS", SCREEN_CHANGE_LSAN_OPTIONS } });
    }

    bool Resize(int width, int height)
    {
        ChildOptions options;
        options.arguments = { "xrandr", "-s", std::to_string(width) + "x" + std::to_string(height) };
        options.setEnvironment = { { "DISPLAY", Display() } };
        return RunToEnd(options, 10s) == 0;
    }

    // The saver's window covers the screen, and nothing of the desktop shows.
    bool SaverCovers(int width, int height)
    {
        std::optional<XWindowInfo> window = Probe().Find("ScreenSaver");
        if (!window || window->x != 0 || window->y != 0 || window->width != width || window->height != height) {
            return false;
        }
        ScreenImage screen = Probe().Grab();
        return screen.width == width && screen.height == height && screen.Count(desktopGreen) == 0 &&
               screen.Count(magenta) > 0;
    }
};

TEST_F(ScreenChange, TheSaverCoversTheScreenItGrewTo)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    std::unique_ptr<ChildProcess> saver = StartSaver();
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return SaverCovers(ScreenWidth(), ScreenHeight()); })) << ErrorOutput();

    ASSERT_TRUE(Resize(1280, 1024));
    EXPECT_TRUE(WaitUntil(showLimit, [&] { return SaverCovers(1280, 1024); })) << "the new screen is not covered";
    ASSERT_TRUE(WaitForKeyboard("ScreenSaver")) << "the saver never took the keyboard";
    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

// After the screen shrank, the prompt of a protected saver opens centred on
// the screen as it is now, all of it on the screen.
TEST_F(ScreenChange, ThePasswordPromptOpensCentredOnTheScreenItShrankTo)
{
    char scrambled[passwordBufferSize] = "secret";
    ScramblePassword(scrambled, scrambled);
    WriteSettings(std::string("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n"
                              "PWProtected=1\nPassword=") +
                  scrambled + "\n");
    std::unique_ptr<ChildProcess> saver = StartSaver();
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return SaverCovers(ScreenWidth(), ScreenHeight()); })) << ErrorOutput();

    ASSERT_TRUE(Resize(640, 480));
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return SaverCovers(640, 480); }));
    ASSERT_TRUE(WaitForKeyboard("ScreenSaver")) << "the saver never took the keyboard";
    EXPECT_TRUE(Xdotool({ "key", "a" }));
    ScreenImage screen;
    ASSERT_TRUE(WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(dialogGrey) > 10000;
    })) << "no prompt";
    Box prompt = BoxOf(screen, dialogGrey);
    EXPECT_NEAR((prompt.left + prompt.right) / 2, 320, 8);
    EXPECT_NEAR((prompt.top + prompt.bottom) / 2, 240, 16);

    EXPECT_TRUE(Xdotool({ "type", "secret" }));
    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

}  // namespace
}  // namespace desktop
