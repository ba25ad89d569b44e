// The real polydra as an XScreenSaver hack: it draws in a window that another
// program made and names with XSCREENSAVER_WINDOW or "-window-id ID"; that
// program owns the input, and the hack ends on SIGTERM.

#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t magenta = 0xFF00FF;  // "Drawing Color" 16711935 (0x00FF00FF)

struct Area {
    int x, y, width, height;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The smallest area holding every pixel of that colour; empty when there is none.
Area BoundsOf(const ScreenImage& screen, std::uint32_t colour)
{
    int left = screen.width, top = screen.height, right = -1, bottom = -1;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.At(x, y) != colour) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return { 0, 0, 0, 0 };
    return { left, top, right - left + 1, bottom - top + 1 };
}

std::size_t OtherThanBlackOutside(const ScreenImage& screen, const Area& area)
{
    std::size_t count = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (!area.Contains(x, y) && screen.At(x, y) != black) ++count;
        }
    }
    return count;
}

std::string Hex(Window id)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

struct HostNaming {
    const char* name;
    bool onCommandLine;  // -window-id ID, else XSCREENSAVER_WINDOW
    bool hexadecimal;
};

void PrintTo(const HostNaming& naming, std::ostream* out)
{
    *out << naming.name;
}

class HackMode : public DesktopTest, public ::testing::WithParamInterface<HostNaming> {
protected:
    std::unique_ptr<ChildProcess> StartHack(Window host)
    {
        const HostNaming& naming = GetParam();
        std::string id = naming.hexadecimal ? Hex(host) : std::to_string(host);
        if (naming.onCommandLine) return StartProgram(POLYDRA_PROGRAM, { "-root", "-window-id", id });
        return StartProgram(POLYDRA_PROGRAM, { "-root" }, { { "XSCREENSAVER_WINDOW", id } });
    }
};

// A small window, as XScreenSaver's preview is, shows the whole figure: the
// screen measures are the window's.
TEST_P(HackMode, DrawsTheWholeFigureInTheHostWindowTakesNoInputAndEndsOnSigterm)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    const Area hostArea { 200, 150, 320, 240 };
    Window host = Probe().MakeHostWindow(hostArea.x, hostArea.y, hostArea.width, hostArea.height);
    ASSERT_NE(host, 0u);
    std::unique_ptr<ChildProcess> hack = StartHack(host);

    ScreenImage screen;
    bool drawn = WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(magenta) >= 100;
    });
    ASSERT_TRUE(drawn) << screen.Count(magenta) << " pixels of the drawing colour; " << ErrorOutput();
    Area figure = BoundsOf(screen, magenta);
    EXPECT_GT(figure.x, hostArea.x);
    EXPECT_GT(figure.y, hostArea.y);
    EXPECT_LT(figure.x + figure.width, hostArea.x + hostArea.width) << "the figure is cut at the window's right";
    EXPECT_LT(figure.y + figure.height, hostArea.y + hostArea.height) << "the figure is cut at the window's bottom";
    EXPECT_EQ(OtherThanBlackOutside(screen, hostArea), 0u) << "the hack drew outside its window";
    std::vector<std::string> names;
    for (const XWindowInfo& window : Probe().TopLevels()) names.push_back(window.name);
    EXPECT_EQ(names, (std::vector<std::string> { "Host" })) << "the hack made a window of its own";

    // What the user does over the window is the host's business.
    EXPECT_TRUE(Xdotool({ "mousemove", "300", "200" }));
    EXPECT_TRUE(Xdotool({ "mousemove", "400", "300" }));
    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_TRUE(Xdotool({ "click", "1" }));
    EXPECT_FALSE(WaitUntil(500ms, [&] { return !hack->Running(); })) << "input in the host window ended the hack";

    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(endLimit), 0) << ErrorOutput();
    EXPECT_TRUE(Probe().IsMapped(host)) << "the host's window went with the hack";
}

INSTANTIATE_TEST_SUITE_P(Namings, HackMode,
                         ::testing::Values(HostNaming { "EnvironmentDecimal", false, false },
                                           HostNaming { "EnvironmentHexadecimal", false, true },
                                           HostNaming { "CommandLineHexadecimal", true, true }),
                         [](const auto& naming) { return std::string(naming.param.name); });

class HackRepaint : public DesktopTest {};

// A window over the host and gone again leaves nothing behind: the exposed
// part of the host is erased black, as the saver window's background is, and
// the figure is drawn there again. The host has no background of its own, as
// XScreenSaver's preview has none: the X server fills nothing in.
TEST_F(HackRepaint, AnExposedHostWindowIsErasedAndTheFigureDrawnAgain)
{
    constexpr std::uint32_t white = 0xFFFFFF;
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    const Area hostArea { 100, 100, 400, 300 };
    Window host = Probe().MakeHostWindow(hostArea.x, hostArea.y, hostArea.width, hostArea.height, false);
    ASSERT_NE(host, 0u);
    std::unique_ptr<ChildProcess> hack = StartProgram(POLYDRA_PROGRAM, { "-root", "-window-id", Hex(host) });
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) >= 100; })) << ErrorOutput();

    // Over the middle of the host, where the figure turns.
    const Area covered { 200, 150, 200, 200 };
    Window cover = Probe().MakeCover(covered.x, covered.y, covered.width, covered.height);
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(white) > 0; }));
    Probe().RemoveWindow(cover);

    ScreenImage screen;
    auto inCovered = [&](std::uint32_t colour) {
        std::size_t count = 0;
        for (int y = covered.y; y < covered.y + covered.height; ++y) {
            for (int x = covered.x; x < covered.x + covered.width; ++x) count += screen.At(x, y) == colour ? 1 : 0;
        }
        return count;
    };
    bool repainted = WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(white) == 0 && inCovered(magenta) > 0;
    });
    EXPECT_TRUE(repainted) << screen.Count(white) << " white pixels left, " << inCovered(magenta)
                           << " of the figure where the window was";
    EXPECT_EQ(screen.CountOther(black, magenta), 0u);

    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(endLimit), 0) << ErrorOutput();
}

class ProtectedHack : public DesktopTest {};

// Under XScreenSaver, XScreenSaver locks: a protected saver never asks for its
// password, and SIGTERM ends it as it ends any hack.
TEST_F(ProtectedHack, NeverPromptsAndEndsOnSigterm)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\nPWProtected=1\n"
                  "Password=\n");
    const Area hostArea { 0, 0, 640, 480 };
    Window host = Probe().MakeHostWindow(hostArea.x, hostArea.y, hostArea.width, hostArea.height);
    std::unique_ptr<ChildProcess> hack = StartProgram(POLYDRA_PROGRAM, { "-root", "-window-id", Hex(host) });
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) > 0; })) << ErrorOutput();

    EXPECT_TRUE(Xdotool({ "mousemove", "100", "100" }));
    EXPECT_TRUE(Xdotool({ "key", "a" }));
    ScreenImage screen;
    EXPECT_FALSE(WaitUntil(500ms, [&] {
        screen = Probe().Grab();
        return screen.CountOther(black, magenta) > 0;
    })) << "something besides the figure was drawn: a prompt?";

    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(endLimit), 0) << ErrorOutput();
}

class HackEnd : public DesktopTest {};

// XScreenSaver gives a hack little time between SIGTERM and SIGKILL: the hack
// must end at once, not at its next tick or after its drawing. The bound is
// ten times what it takes on a loaded machine, so that only a hack that waits
// for something fails; bench/sigterm-latency.sh measures the usual time. The
// sanitizers' leak scan at exit is not the program's time: it is left out here
// (the other tests of the hack run with it).
TEST_F(HackEnd, SigtermEndsTheHackPromptly)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=0\n");
    Window host = Probe().MakeHostWindow(0, 0, 800, 600);
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::string options = std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
    std::unique_ptr<ChildProcess> hack = StartProgram(POLYDRA_PROGRAM, { "-root" },
                                                      { { "XSCREENSAVER_WINDOW", Hex(host) },
                                                        { "ASAN_OPTIONS", options } });
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) > 0; })) << ErrorOutput();

    auto signalled = std::chrono::steady_clock::now();
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(endLimit), 0) << ErrorOutput();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
    EXPECT_LT(took.count(), 2000) << "SIGTERM took " << took.count() << " ms to end the hack";
}

class HackModeFailure : public DesktopTest {};

// A window id that cannot be read is said in one line, with status 1.
TEST_F(HackModeFailure, UnreadableWindowIdIsReportedWithOne)
{
    std::unique_ptr<ChildProcess> hack = StartProgram(POLYDRA_PROGRAM, { "-root" },
                                                      { { "XSCREENSAVER_WINDOW", "12x" } });
    EXPECT_EQ(hack->WaitForExit(endLimit), 1);
    EXPECT_EQ(ErrorOutput(), "polydra: XSCREENSAVER_WINDOW is not an X window id: \"12x\"\n");
}

// An id that names no window is said in one line that names it, with status 1,
// from the command line and from the environment alike.
TEST_F(HackModeFailure, AnIdThatNamesNoWindowIsReportedInOneLineWithOne)
{
    std::string gone = Hex(Probe().GoneWindow());
    ASSERT_NE(gone, "0x0");
    std::unique_ptr<ChildProcess> named = StartProgram(POLYDRA_PROGRAM, { "-root", "-window-id", gone });
    EXPECT_EQ(named->WaitForExit(endLimit), 1);
    EXPECT_EQ(ErrorOutput(), "polydra: -window-id names no X window: \"" + gone + "\"\n");

    std::string decimal = std::to_string(Probe().GoneWindow());
    std::unique_ptr<ChildProcess> inEnvironment = StartProgram(POLYDRA_PROGRAM, { "-root" },
                                                               { { "XSCREENSAVER_WINDOW", decimal } });
    EXPECT_EQ(inEnvironment->WaitForExit(endLimit), 1);
    EXPECT_EQ(ErrorOutput(), "polydra: XSCREENSAVER_WINDOW names no X window: \"" + decimal + "\"\n");
}

}  // namespace
}  // namespace desktop
