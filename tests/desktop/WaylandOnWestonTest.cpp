// The real polydra as a client of a Wayland compositor: weston, with its X11
// backend, on the test's Xvfb, with the variables a Wayland session sets
// (WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and DISPLAY for XWayland's sake).
// What weston composed is what the Xvfb shows; keys and buttons go to weston
// through the Xvfb. Weston's X11 backend moves its pointer by the X pointer's
// moves, not to where the X pointer is: PointAt first pushes it into the
// output's top-left corner, after which both go together.

#include <signal.h>

#include <algorithm>
#include <thread>

#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/SetupLayout.h"
#include "tests/desktop/WestonServer.h"

namespace desktop {
namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t magenta = 0xFF00FF;        // "Drawing Color" 16711935
constexpr std::uint32_t activeCaption = 0x000080;  // the platform's caption of the active window
constexpr int dialogFrame = 4;                     // from a dialog's corner to its caption
constexpr std::uint32_t red = 0xFF0000;            // one of the colour list's entries
constexpr int okButton = 1;
constexpr int colourList = 107;
constexpr int aboutButton = 103;
constexpr int dotsButton = 125;

// Where the pixels of one colour lie on the screen.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;  // past the last
    int bottom = 0;
    bool operator==(const Box&) const = default;
};

std::optional<Box> BoxOf(const ScreenImage& screen, std::uint32_t colour)
{
    std::optional<Box> box;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.At(x, y) != colour) continue;
            if (!box) box = Box { x, y, x + 1, y + 1 };
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x + 1);
            box->top = std::min(box->top, y);
            box->bottom = std::max(box->bottom, y + 1);
        }
    }
    return box;
}

class WaylandOnWeston : public DesktopTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 720; }
    // Weston's outputs side by side, each an X window as wide as the screen divided by their number.
    virtual int Outputs() const { return 1; }

    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!WestonServer::Installed())
            GTEST_SKIP() << "weston is not installed (Debian package weston): no Wayland compositor to test on";
        int width = ScreenWidth() / Outputs();
        ASSERT_EQ(weston_.Start(Display(), ProfileFolder() / "runtime", width, ScreenHeight(), Outputs()), "");
        for (int output = 1; output < Outputs(); ++output) {
            std::string name = "Weston Compositor - screen" + std::to_string(output);
            std::optional<XWindowInfo> window;
            ASSERT_TRUE(WaitUntil(showLimit, [&] { return (window = Probe().Find(name)).has_value(); })) << name;
            ASSERT_TRUE(Xdotool({ "windowmove", std::to_string(window->id), std::to_string(output * width), "0" }));
        }
        // Weston's desktop shell shows its background and panel.
        ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().CountOther(black, black) > 1000; }))
            << "weston shows nothing";
    }

    WestonServer& Weston() { return weston_; }

    std::unique_ptr<ChildProcess> StartOnWeston(const std::vector<std::string>& arguments,
                                                std::map<std::string, std::string> environment = {})
    {
        environment.insert({ { "WAYLAND_DISPLAY", weston_.Socket() },
                             { "XDG_RUNTIME_DIR", weston_.RuntimeFolder() },
                             { "LSAN_OPTIONS", WAYLAND_LSAN_OPTIONS } });
        return StartProgram(POLYDRA_PROGRAM, arguments, environment);
    }

    // Puts weston's pointer at (x, y) of its output.
    bool PointAt(int x, int y)
    {
        std::string right = std::to_string(ScreenWidth() - 1);
        std::string bottom = std::to_string(ScreenHeight() - 1);
        return Xdotool({ "mousemove", right, bottom, "sleep", "0.1", "mousemove", "0", "0", "sleep", "0.1", "mousemove",
                         std::to_string(x), std::to_string(y), "sleep", "0.1" });
    }

    // The active window's caption, once it is shown and stays where it is.
    std::optional<Box> ActiveCaption(const std::optional<Box>& notAt = std::nullopt)
    {
        std::optional<Box> caption;
        std::optional<Box> before;
        WaitUntil(showLimit, [&] {
            before = caption;
            caption = BoxOf(Probe().Grab(), activeCaption);
            return caption && caption == before && caption != notAt;
        });
        if (!caption || caption != before || caption == notAt) return std::nullopt;
        return caption;
    }

private:
    WestonServer weston_;
};

// No panel, no background, no pointer: only the figure on black, and on a
// window of Wayland's (the saver made none on the X server).
TEST_F(WaylandOnWeston, SaverCoversTheOutputWithTheFigureAndAKeyEndsIt)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    std::unique_ptr<ChildProcess> saver = StartOnWeston({});

    ScreenImage screen;
    bool drawn = WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(magenta) >= 100 && screen.CountOther(black, magenta) == 0;
    });
    ASSERT_TRUE(drawn) << screen.Count(magenta) << " pixels of the drawing colour, "
                       << screen.CountOther(black, magenta) << " of other colours than black; " << ErrorOutput();
    EXPECT_FALSE(Probe().Find("ScreenSaver")) << "the saver runs on X, not on Wayland";

    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

// Every tick moves the 250 dots. The buffers that take turns on the
// compositor's side are each brought up to date before they are drawn in:
// a buffer that missed the last tick's erasing would show the dots of
// earlier ticks too, more of them at every turn.
TEST_F(WaylandOnWeston, DotsLeaveNothingBehind)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=0\n");
    std::unique_ptr<ChildProcess> saver = StartOnWeston({});
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) >= 40; })) << ErrorOutput();
    constexpr std::size_t dots = 250;
    for (int picture = 0; picture < 20; ++picture) {
        std::size_t shown = Probe().Grab().Count(magenta);
        ASSERT_LE(shown, dots) << "picture " << picture << " shows dots of earlier ticks";
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

// The compositor gone, the saver ends with one line and status 1, as it
// does when the X server goes.
TEST_F(WaylandOnWeston, SaverEndsWithOneWhenTheCompositorGoes)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    std::unique_ptr<ChildProcess> saver = StartOnWeston({});
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) >= 100; })) << ErrorOutput();

    Weston().Stop();
    EXPECT_EQ(saver->WaitForExit(endLimit), 1) << ErrorOutput();
    // The reason at the end is the system's: a reset connection, a broken pipe.
    std::string error = ErrorOutput();
    EXPECT_EQ(error.rfind("polydra: the connection to the Wayland compositor was lost (", 0), 0u) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

// XScreenSaver's window is an X window: the hack draws in it on X, though
// the compositor could be reached.
TEST_F(WaylandOnWeston, HackDrawsInItsHostWindowOnX)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    Window host = Probe().MakeHostWindow(200, 150, 320, 240);
    ASSERT_NE(host, 0u);
    std::unique_ptr<ChildProcess> hack = StartOnWeston({ "-root" },
                                                       { { "XSCREENSAVER_WINDOW", std::to_string(host) } });
    std::optional<Box> figure;
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return (figure = BoxOf(Probe().Grab(), magenta)).has_value(); }))
        << ErrorOutput();
    EXPECT_GE(figure->left, 200);
    EXPECT_GE(figure->top, 150);
    EXPECT_LE(figure->right, 200 + 320);
    EXPECT_LE(figure->bottom, 150 + 240);
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(endLimit), 0) << ErrorOutput();
}

class WaylandOnTwoOutputs : public WaylandOnWeston {
protected:
    int ScreenWidth() const override { return 2560; }
    int Outputs() const override { return 2; }
};

// Both outputs black, the figure on the first (the left one) alone.
TEST_F(WaylandOnTwoOutputs, SaverCoversEveryOutputWithTheFigureOnTheFirst)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    std::unique_ptr<ChildProcess> saver = StartOnWeston({});

    ScreenImage screen;
    bool drawn = WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(magenta) >= 100 && screen.CountOther(black, magenta) == 0;
    });
    ASSERT_TRUE(drawn) << screen.Count(magenta) << " pixels of the drawing colour, "
                       << screen.CountOther(black, magenta) << " of other colours than black; " << ErrorOutput();
    std::optional<Box> figure = BoxOf(screen, magenta);
    ASSERT_TRUE(figure);
    EXPECT_LE(figure->right, ScreenWidth() / 2) << "the figure reaches the second output";

    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

struct DriverCase {
    const char* name;
    std::map<std::string, std::string> environment;
};

void PrintTo(const DriverCase& run, std::ostream* out)
{
    *out << run.name;
}

class DriverChoice : public WaylandOnWeston, public ::testing::WithParamInterface<DriverCase> {};

// X (XWayland's place here) where Wayland cannot be reached or the user
// names SDL's X11 driver: the saver is a window on the X server.
TEST_P(DriverChoice, SaverRunsOnX)
{
    WriteSettings("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n");
    std::unique_ptr<ChildProcess> saver = StartOnWeston({}, GetParam().environment);
    ASSERT_TRUE(WaitForKeyboard("ScreenSaver")) << "no saver window on X; " << ErrorOutput();
    EXPECT_TRUE(WaitUntil(showLimit, [&] { return Probe().Grab().Count(magenta) >= 100; }));
    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_EQ(saver->WaitForExit(endLimit), 0) << ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverChoice,
                         ::testing::Values(DriverCase { "WaylandUnreachable",
                                                        { { "WAYLAND_DISPLAY", "polydra-none" } } },
                                           DriverCase { "VideoDriverNamed", { { "SDL_VIDEODRIVER", "x11" } } }),
                         [](const auto& test) { return std::string(test.param.name); });

// Alt+F chooses the fixed colour from the keyboard, a click chooses Dots, Tab
// goes on to OK and Return presses it: all five settings are written.
TEST_F(WaylandOnWeston, SetupDialogTakesClicksAndKeysAndOkWritesTheSettings)
{
    std::optional<Offset> dots = SetupControlCentre(dotsButton, ProfileFolder());
    ASSERT_TRUE(dots) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");

    std::unique_ptr<ChildProcess> program = StartOnWeston({ "/c" });
    std::optional<Box> caption = ActiveCaption();
    ASSERT_TRUE(caption) << "no active dialog shown; " << ErrorOutput();
    int left = caption->left - dialogFrame;
    int top = caption->top - dialogFrame;

    EXPECT_TRUE(Xdotool({ "key", "alt+f" }));
    EXPECT_TRUE(PointAt(left + dots->x, top + dots->y));
    EXPECT_TRUE(Xdotool({ "click", "1" }));
    EXPECT_TRUE(Xdotool({ "key", "Tab", "Tab", "Tab", "Return" }));
    ASSERT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();

    EXPECT_EQ(ReadFile((ProfileFolder() / "CONTROL.INI").string()),
              "[Screen Saver.Polydra]\nDrawing Color=65280\nRandom Color=0\nStyle=0\nPWProtected=0\nPassword=\n");
}

// The colour list is a window that the compositor places where it likes (not
// below the colour box, as a popup would be); a click on an entry there
// chooses the colour all the same, and OK writes it.
TEST_F(WaylandOnWeston, ColourListOpensAndAClickInItChoosesAColour)
{
    std::optional<Offset> list = SetupControlCentre(colourList, ProfileFolder());
    std::optional<Offset> ok = SetupControlCentre(okButton, ProfileFolder());
    ASSERT_TRUE(list && ok) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");

    std::unique_ptr<ChildProcess> program = StartOnWeston({ "/c" });
    std::optional<Box> caption = ActiveCaption();
    ASSERT_TRUE(caption) << "no active dialog shown; " << ErrorOutput();
    int left = caption->left - dialogFrame;
    int top = caption->top - dialogFrame;

    EXPECT_TRUE(PointAt(left + list->x, top + list->y));
    EXPECT_TRUE(Xdotool({ "click", "1" }));
    std::optional<Box> entry;
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return (entry = BoxOf(Probe().Grab(), red)).has_value(); }))
        << "no list shown; " << ErrorOutput();
    EXPECT_TRUE(PointAt((entry->left + entry->right) / 2, (entry->top + entry->bottom) / 2));
    EXPECT_TRUE(Xdotool({ "click", "1" }));
    EXPECT_TRUE(PointAt(left + ok->x, top + ok->y));
    EXPECT_TRUE(Xdotool({ "click", "1" }));
    ASSERT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();

    // COLORREF: red in the lowest byte.
    std::string settings = ReadFile((ProfileFolder() / "CONTROL.INI").string());
    EXPECT_NE(settings.find("Drawing Color=255\n"), std::string::npos) << settings;
}

// The About box closed, a click on the setup dialog (which once ended the
// program in SDL's code for decorations drawn by the client), then Escape.
TEST_F(WaylandOnWeston, SetupDialogTakesAClickAfterTheAboutBoxClosed)
{
    std::optional<Offset> about = SetupControlCentre(aboutButton, ProfileFolder());
    ASSERT_TRUE(about) << "no layout from polydra-headless";

    std::unique_ptr<ChildProcess> program = StartOnWeston({ "/c" });
    std::optional<Box> setup = ActiveCaption();
    ASSERT_TRUE(setup) << "no active dialog shown; " << ErrorOutput();
    int left = setup->left - dialogFrame;
    int top = setup->top - dialogFrame;

    EXPECT_TRUE(PointAt(left + about->x, top + about->y));
    EXPECT_TRUE(Xdotool({ "click", "1" }));
    ASSERT_TRUE(ActiveCaption(setup)) << "no About box; " << ErrorOutput();
    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    ASSERT_EQ(ActiveCaption(), setup) << "the setup dialog is not active again; " << ErrorOutput();

    // Below the buttons, on the dialog's face.
    EXPECT_TRUE(PointAt(left + about->x, top + about->y + 40));
    EXPECT_TRUE(Xdotool({ "click", "1" }));
    EXPECT_TRUE(Xdotool({ "key", "Escape" }));
    EXPECT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();
}

}  // namespace
}  // namespace desktop
