// The real polydra's setup dialog under real window managers (openbox, i3)
// and without one: the colour list drops down as a popup that leaves the
// keyboard with the dialog, and clicks land on the control under the pointer
// after the window manager placed or moved the dialog.

#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/SetupLayout.h"

#include <X11/Xatom.h>

#include <fstream>

namespace desktop {
namespace {

constexpr int okButton = 1;
constexpr int colourList = 107;
constexpr int dotsButton = 125;

struct Place {
    int x = 0;
    int y = 0;
};

class SetupDialogUnderWindowManager : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string manager = WindowManager();
        if (!manager.empty() && !OnPath(manager)) {
            GTEST_SKIP() << manager << " is not installed (Debian package " << (manager == "i3" ? "i3-wm" : manager)
                         << ")";
        }
        // Windows come and go while they are looked at (the list closing).
        XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        x_ = XOpenDisplay(Display().c_str());
        ASSERT_NE(x_, nullptr);
        if (manager.empty()) return;
        ChildOptions options;
        if (manager == "i3") {
            // No configuration of the user's: i3 would start its wizard.
            std::filesystem::path config = ProfileFolder() / "i3.config";
            {
                std::ofstream(config) << "focus_follows_mouse no\n";
            }
            options.arguments = { "i3", "-c", config.string() };
        } else {
            options.arguments = { manager, "--sm-disable" };
        }
        options.setEnvironment = { { "DISPLAY", Display() } };
        ASSERT_EQ(windowManager_.Start(options), "");
        ASSERT_TRUE(WaitUntil(10s, [this] { return WindowManagerRuns(); })) << manager << " did not start";
    }

    void TearDown() override
    {
        if (x_ != nullptr) XCloseDisplay(x_);
        DesktopTest::TearDown();
    }

    // The window manager's program; empty for none.
    virtual std::string WindowManager() const { return "openbox"; }

    // A window manager names itself on the root window once it manages the screen.
    bool WindowManagerRuns()
    {
        Atom check = XInternAtom(x_, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        bool found = XGetWindowProperty(x_, DefaultRootWindow(x_), check, 0, 1, False, XA_WINDOW, &type, &format,
                                        &count, &after, &data) == Success &&
                     count == 1;
        if (data != nullptr) XFree(data);
        return found;
    }

    // The setup dialog's X window, as `xdotool search --name` finds it.
    std::optional<Window> SetupWindow()
    {
        std::optional<std::string> found = XdotoolOutput({ "search", "--onlyvisible", "--name", "^Polydra Setup$" });
        if (!found || found->empty()) return std::nullopt;
        return static_cast<Window>(std::stoul(*found));
    }

    // Where a window is on the screen, inside the window manager's frame.
    Place PlaceOf(Window window)
    {
        Place place;
        Window child = 0;
        XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &place.x, &place.y, &child);
        return place;
    }

    std::optional<Window> OpenSetupDialog()
    {
        program_ = StartProgram(POLYDRA_PROGRAM, { "/c" });
        std::optional<Window> setup;
        if (!WaitUntil(showLimit, [&] { return (setup = SetupWindow()).has_value(); })) return std::nullopt;
        if (!WaitUntil(showLimit, [&] { return Probe().FocusWindow() == *setup; })) return std::nullopt;
        return setup;
    }

    bool Click(Place at) { return Xdotool({ "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1" }); }

    // The open list: a popup that no window manager handles, narrower than the dialog.
    std::optional<XWindowInfo> ShownList()
    {
        for (const XWindowInfo& window : Probe().TopLevels()) {
            if (window.overrideRedirect && window.width < 200 && window.height > 40) return window;
        }
        return std::nullopt;
    }

    bool WaitForList(bool shown)
    {
        return WaitUntil(showLimit, [&] { return ShownList().has_value() == shown; });
    }

    std::string Settings() const { return ReadFile((ProfileFolder() / "CONTROL.INI").string()); }

    ::Display* x_ = nullptr;
    ChildProcess windowManager_;
    std::unique_ptr<ChildProcess> program_;
};

Place Add(Place corner, Offset offset)
{
    return { corner.x + offset.x, corner.y + offset.y };
}

// Under each window manager, and with none at all.
class UnderEach : public SetupDialogUnderWindowManager, public ::testing::WithParamInterface<std::string> {
protected:
    std::string WindowManager() const override { return GetParam(); }
};

std::string ManagerName(const ::testing::TestParamInfo<std::string>& param)
{
    return param.param.empty() ? "WithoutWindowManager" : "Under_" + param.param;
}

class ColourList : public UnderEach {};
INSTANTIATE_TEST_SUITE_P(Desktop, ColourList, ::testing::Values("openbox", "i3", ""), ManagerName);

class Moves : public UnderEach {};
INSTANTIATE_TEST_SUITE_P(Desktop, Moves, ::testing::Values("openbox", "i3"), ManagerName);

// A click on the colour list shows its entries in a popup that no window
// manager frames, while the dialog keeps the keyboard; a click on an entry
// chooses that colour, and OK writes it.
TEST_P(ColourList, DropsDownAndAClickChoosesAColour)
{
    std::optional<Offset> list = SetupControlCentre(colourList, ProfileFolder());
    std::optional<Offset> ok = SetupControlCentre(okButton, ProfileFolder());
    ASSERT_TRUE(list && ok) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");
    std::optional<Window> setup = OpenSetupDialog();
    ASSERT_TRUE(setup) << "no setup dialog with the keyboard\n" << ErrorOutput();
    Place corner = PlaceOf(*setup);

    ASSERT_TRUE(Click(Add(corner, *list)));
    ASSERT_TRUE(WaitForList(true)) << "the list did not drop down";
    std::optional<XWindowInfo> popup = ShownList();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Probe().FocusWindow(), *setup) << "the list took the keyboard from the dialog";
    EXPECT_NEAR(popup->y, corner.y + list->y, 20) << "the list is not below the colour box";

    // The second row's swatch, away from its focus rectangle; the colour
    // shown there is the colour chosen.
    Place row { popup->x + popup->width / 4, popup->y + 1 + 16 + 8 };
    std::uint32_t shown = Probe().Grab().At(row.x, row.y);
    ASSERT_TRUE(Click(row));
    ASSERT_TRUE(WaitForList(false)) << "the list stayed open";
    ASSERT_TRUE(Click(Add(corner, *ok)));
    ASSERT_EQ(program_->WaitForExit(endLimit), 0) << ErrorOutput();

    // COLORREF: red in the lowest byte; the screen's pixel has red on top.
    std::uint32_t colour = ((shown >> 16) & 0xFF) | (shown & 0xFF00) | ((shown & 0xFF) << 16);
    EXPECT_NE(colour, 65280u) << "the row clicked shows the colour that was chosen already";
    EXPECT_NE(Settings().find("Drawing Color=" + std::to_string(colour) + "\n"), std::string::npos) << Settings();
}

// The list opens and closes from the keyboard too, and takes the keys while
// it is open: a click opens it and Escape closes it, Alt+Down opens it, Down
// moves to the next colour (blue, after the default green) and Return closes
// it, F4 opens and closes it, and Return then is OK.
TEST_P(ColourList, OpensClosesAndChoosesFromTheKeyboard)
{
    std::optional<Offset> list = SetupControlCentre(colourList, ProfileFolder());
    ASSERT_TRUE(list) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");
    std::optional<Window> setup = OpenSetupDialog();
    ASSERT_TRUE(setup) << "no setup dialog with the keyboard\n" << ErrorOutput();

    ASSERT_TRUE(Click(Add(PlaceOf(*setup), *list)));
    ASSERT_TRUE(WaitForList(true)) << "a click did not open the list";
    ASSERT_TRUE(Xdotool({ "key", "Escape" }));
    ASSERT_TRUE(WaitForList(false)) << "Escape did not close the list";
    ASSERT_TRUE(Xdotool({ "key", "alt+Down" }));
    ASSERT_TRUE(WaitForList(true)) << "Alt+Down did not open the list";
    ASSERT_TRUE(Xdotool({ "key", "Down", "Return" }));
    ASSERT_TRUE(WaitForList(false)) << "Return did not close the list";
    ASSERT_TRUE(Xdotool({ "key", "F4" }));
    ASSERT_TRUE(WaitForList(true)) << "F4 did not open the list";
    EXPECT_EQ(Probe().FocusWindow(), *setup) << "the list took the keyboard from the dialog";
    ASSERT_TRUE(Xdotool({ "key", "F4" }));
    ASSERT_TRUE(WaitForList(false)) << "F4 did not close the list";
    ASSERT_TRUE(Xdotool({ "key", "Return" }));
    ASSERT_EQ(program_->WaitForExit(endLimit), 0) << ErrorOutput();
    EXPECT_NE(Settings().find("Drawing Color=16711680\n"), std::string::npos) << Settings();
}

// Another program taking the keyboard closes the open list, as a click
// elsewhere on the desktop does.
TEST_P(ColourList, ClosesWhenAnotherProgramTakesTheKeyboard)
{
    std::optional<Offset> list = SetupControlCentre(colourList, ProfileFolder());
    ASSERT_TRUE(list) << "no layout from polydra-headless";
    std::optional<Window> setup = OpenSetupDialog();
    ASSERT_TRUE(setup) << "no setup dialog with the keyboard\n" << ErrorOutput();

    ASSERT_TRUE(Click(Add(PlaceOf(*setup), *list)));
    ASSERT_TRUE(WaitForList(true)) << "the list did not drop down";
    Probe().TakeFocus();
    EXPECT_TRUE(WaitForList(false)) << "the list stayed open";
}

// The window manager moves the dialog: a click where "Dots" now shows
// chooses it, and OK there writes Style=0.
TEST_P(Moves, AClickAfterTheWindowManagerMovedTheDialogReachesTheControlThere)
{
    std::optional<Offset> dots = SetupControlCentre(dotsButton, ProfileFolder());
    std::optional<Offset> ok = SetupControlCentre(okButton, ProfileFolder());
    ASSERT_TRUE(dots && ok) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");
    std::optional<Window> setup = OpenSetupDialog();
    ASSERT_TRUE(setup) << "no setup dialog with the keyboard\n" << ErrorOutput();

    const Place target { 411, 333 };
    ASSERT_TRUE(Xdotool({ "windowmove", std::to_string(*setup), std::to_string(target.x), std::to_string(target.y) }));
    Place corner;
    ASSERT_TRUE(WaitUntil(showLimit,
                          [&] {
                              corner = PlaceOf(*setup);
                              return corner.x == target.x && corner.y == target.y;
                          }))
        << "the dialog is at " << corner.x << "," << corner.y;

    ASSERT_TRUE(Click(Add(corner, *dots)));
    ASSERT_TRUE(Click(Add(corner, *ok)));
    ASSERT_EQ(program_->WaitForExit(endLimit), 0) << ErrorOutput();
    EXPECT_NE(Settings().find("Style=0\n"), std::string::npos) << Settings();
}

// The program's own moves still work under the window manager: the dialog
// dragged by its caption goes where it is dragged, and clicks reach it there.
TEST_P(Moves, ADragOnTheCaptionMovesTheDialogAndClicksFollowIt)
{
    std::optional<Offset> dots = SetupControlCentre(dotsButton, ProfileFolder());
    std::optional<Offset> ok = SetupControlCentre(okButton, ProfileFolder());
    ASSERT_TRUE(dots && ok) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");
    std::optional<Window> setup = OpenSetupDialog();
    ASSERT_TRUE(setup) << "no setup dialog with the keyboard\n" << ErrorOutput();
    const Place start = PlaceOf(*setup);
    const Place caption { start.x + 60, start.y + 12 };  // inside the 4-pixel frame, on the caption

    ASSERT_TRUE(Xdotool({ "mousemove", std::to_string(caption.x), std::to_string(caption.y), "mousedown", "1" }));
    ASSERT_TRUE(Xdotool({ "mousemove", std::to_string(caption.x + 150), std::to_string(caption.y + 100) }));
    ASSERT_TRUE(Xdotool({ "mouseup", "1" }));
    Place corner;
    ASSERT_TRUE(WaitUntil(showLimit,
                          [&] {
                              corner = PlaceOf(*setup);
                              return corner.x == start.x + 150 && corner.y == start.y + 100;
                          }))
        << "the dialog went from " << start.x << "," << start.y << " to " << corner.x << "," << corner.y;

    ASSERT_TRUE(Click(Add(corner, *dots)));
    ASSERT_TRUE(Click(Add(corner, *ok)));
    ASSERT_EQ(program_->WaitForExit(endLimit), 0) << ErrorOutput();
    EXPECT_NE(Settings().find("Style=0\n"), std::string::npos) << Settings();
}

}  // namespace
}  // namespace desktop
