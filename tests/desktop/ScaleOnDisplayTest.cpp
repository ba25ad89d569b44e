// The program at a scale above 1 on a real X server: the setup dialog at
// POLYDRA_SCALE=2 is its picture at scale 1 with every pixel doubled, and the
// saver with -pixel-size 2 shows each pixel of its smaller screen as 2 x 2.

#include <X11/Xatom.h>

#include <csignal>
#include <cstdio>

#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/SetupLayout.h"

namespace desktop {
namespace {

// A window's pixels cut out of the screen.
ScreenImage Cut(const ScreenImage& screen, const XWindowInfo& window)
{
    ScreenImage part;
    part.width = window.width;
    part.height = window.height;
    for (int y = window.y; y < window.y + window.height; ++y) {
        for (int x = window.x; x < window.x + window.width; ++x) part.pixels.push_back(screen.At(x, y));
    }
    return part;
}

// The first pixel of `large` that is not the pixel of `small` it stands for
// at `scale`, as "x,y"; empty when there is none.
std::string FirstDifference(const ScreenImage& small, const ScreenImage& large, int scale)
{
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            if (large.At(x, y) != small.At(x / scale, y / scale)) return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

class ScaleOnDisplay : public DesktopTest {
protected:
    std::optional<XWindowInfo> SetupWindow()
    {
        for (const XWindowInfo& window : Probe().TopLevels()) {
            if (window.name == "Polydra Setup") return window;
        }
        return std::nullopt;
    }

    // The setup dialog's picture at a scale (none: the desktop's), once it has stopped changing.
    std::optional<ScreenImage> SetupDialogAt(const std::string& scale)
    {
        std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "/c" },
                                                             { { "POLYDRA_SCALE", scale }, { "GDK_SCALE", "" } });
        std::optional<XWindowInfo> setup;
        std::optional<ScreenImage> picture;
        bool steady = WaitUntil(showLimit, [&] {
            setup = SetupWindow();
            if (!setup || Probe().FocusWindow() != setup->id) return false;
            ScreenImage now = Cut(Probe().Grab(), *setup);
            bool same = picture && picture->pixels == now.pixels && now.CountOther(0, 0) > 0;
            picture = now;
            return same;
        });
        program->Signal(SIGTERM);
        EXPECT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();
        if (!steady) return std::nullopt;
        return picture;
    }
};

TEST_F(ScaleOnDisplay, SetupDialogAtScaleTwoIsItsPictureAtScaleOneDoubled)
{
    std::optional<ScreenImage> single = SetupDialogAt("1");
    ASSERT_TRUE(single) << "no steady setup dialog at scale 1: " << ErrorOutput();
    std::optional<ScreenImage> doubled = SetupDialogAt("2");
    ASSERT_TRUE(doubled) << "no steady setup dialog at scale 2: " << ErrorOutput();

    ASSERT_EQ(doubled->width, 2 * single->width);
    ASSERT_EQ(doubled->height, 2 * single->height);
    EXPECT_EQ(FirstDifference(*single, *doubled, 2), "") << "the first pixel that is not doubled";
}

// The X server's resources say 192 dots per inch: the dialog is doubled
// without a variable that says so.
TEST_F(ScaleOnDisplay, XftDpiOf192DoublesTheSetupDialog)
{
    std::optional<ScreenImage> single = SetupDialogAt("1");
    ASSERT_TRUE(single) << ErrorOutput();
    ::Display* display = XOpenDisplay(Display().c_str());
    ASSERT_NE(display, nullptr);
    const char resources[] = "Xft.antialias:\t1\nXft.dpi:\t192\n";
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources), sizeof resources - 1);
    XCloseDisplay(display);

    std::optional<ScreenImage> fromDpi = SetupDialogAt("");
    ASSERT_TRUE(fromDpi) << ErrorOutput();
    EXPECT_EQ(fromDpi->width, 2 * single->width);
    EXPECT_EQ(fromDpi->height, 2 * single->height);
}

constexpr int dotsButton = 125;

// At scale 2 the pointer's positions are halved: a click on the middle of
// "Dots" as shown, at twice its place at scale 1, chooses Dots.
TEST_F(ScaleOnDisplay, AClickAtScaleTwoHitsTheControlShownThere)
{
    std::optional<Offset> dots = SetupControlCentre(dotsButton, ProfileFolder());
    ASSERT_TRUE(dots) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");
    std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "/c" }, { { "POLYDRA_SCALE", "2" } });
    std::optional<XWindowInfo> setup;
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return (setup = SetupWindow()) && Probe().FocusWindow() == setup->id; }))
        << ErrorOutput();

    EXPECT_TRUE(Xdotool(
        { "mousemove", std::to_string(setup->x + 2 * dots->x), std::to_string(setup->y + 2 * dots->y), "click", "1" }));
    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    ASSERT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();
    EXPECT_NE(ReadFile((ProfileFolder() / "CONTROL.INI").string()).find("\nStyle=0\n"), std::string::npos)
        << ReadFile((ProfileFolder() / "CONTROL.INI").string());
}

class PixelSizeOnDisplay : public DesktopTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }
};

constexpr std::uint32_t green = 0x00FF00;

// The first 2 x 2 block from an even corner of `area` that is not of one
// colour, as "x,y"; empty when there is none.
std::string FirstBlockOfTwoColours(const ScreenImage& screen, const XWindowInfo& area)
{
    for (int y = area.y; y + 1 < area.y + area.height; y += 2) {
        for (int x = area.x; x + 1 < area.x + area.width; x += 2) {
            std::uint32_t pixel = screen.At(x, y);
            if (screen.At(x + 1, y) != pixel || screen.At(x, y + 1) != pixel || screen.At(x + 1, y + 1) != pixel) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

// Every 2 x 2 block from an even corner is of one colour: each pixel of the
// 960 x 540 screen is shown as four.
TEST_F(PixelSizeOnDisplay, SaverShowsEachPixelOfAHalfSizeScreenAsTwoByTwo)
{
    WriteSettings("[Screen Saver.Polydra]\nRandom Color=0\nDrawing Color=65280\nStyle=1\n");
    std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "-pixel-size", "2" });
    ScreenImage screen;
    ASSERT_TRUE(WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(green) > 200;
    })) << ErrorOutput();
    EXPECT_EQ(screen.CountOther(0, green), 0u);

    XWindowInfo whole;
    whole.width = screen.width;
    whole.height = screen.height;
    EXPECT_EQ(FirstBlockOfTwoColours(screen, whole), "");
    int left = screen.width, right = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.At(x, y) != green) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
        }
    }
    // The figure turns about the middle of the screen, which the program measures as 960 x 540.
    EXPECT_LT(left, 960);
    EXPECT_GT(right, 960);

    program->Signal(SIGTERM);
    EXPECT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();
}

// Under XScreenSaver the pixel size comes as an option of the hack: the
// figure is drawn on a screen half the host window's size, each pixel 2 x 2.
TEST_F(PixelSizeOnDisplay, HackInAHostWindowShowsEachPixelAsTwoByTwo)
{
    WriteSettings("[Screen Saver.Polydra]\nRandom Color=0\nDrawing Color=65280\nStyle=0\n");
    XWindowInfo host;
    host.x = 100;
    host.y = 60;
    host.width = 640;
    host.height = 480;
    host.id = Probe().MakeHostWindow(host.x, host.y, host.width, host.height);
    char id[24];
    std::snprintf(id, sizeof id, "0x%lx", host.id);
    std::unique_ptr<ChildProcess> hack = StartProgram(POLYDRA_PROGRAM,
                                                      { "-root", "-window-id", id, "-pixel-size", "2" });
    ScreenImage screen;
    ASSERT_TRUE(WaitUntil(showLimit, [&] {
        screen = Probe().Grab();
        return screen.Count(green) > 100;
    })) << ErrorOutput();
    EXPECT_EQ(FirstBlockOfTwoColours(screen, host), "");
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            bool inside = x >= host.x && x < host.x + host.width && y >= host.y && y < host.y + host.height;
            if (!inside && screen.At(x, y) == green) FAIL() << "drawn outside the host window at " << x << "," << y;
        }
    }
    hack->Signal(SIGTERM);
    EXPECT_EQ(hack->WaitForExit(endLimit), 0) << ErrorOutput();
}

// A pixel size that is no whole number from 1 to 8 is an error, in one line.
TEST_F(PixelSizeOnDisplay, UnreadablePixelSizeEndsWithOne)
{
    for (const char* size : { "0", "9", "two", "" }) {
        std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "-pixel-size", size });
        EXPECT_EQ(program->WaitForExit(endLimit), 1) << size;
        EXPECT_EQ(ErrorOutput().rfind("polydra: -pixel-size is not a number from 1 to 8: ", 0), 0u) << ErrorOutput();
    }
}

}  // namespace
}  // namespace desktop
