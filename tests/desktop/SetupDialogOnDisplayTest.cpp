// The real polydra's setup dialog on an X display: found by its caption as a
// user's tools find it, worked with the mouse and the keyboard, and OK
// writing the settings file.

#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/SetupLayout.h"

namespace desktop {
namespace {

class SetupDialog : public DesktopTest {
protected:
    // The X window of that name, as `xdotool search --name` finds it.
    std::optional<XWindowInfo> SearchByName(const std::string& name)
    {
        std::optional<std::string> found = XdotoolOutput({ "search", "--name", "^" + name + "$" });
        if (!found || found->empty()) return std::nullopt;
        Window id = std::stoul(*found);
        for (const XWindowInfo& window : Probe().TopLevels()) {
            if (window.id == id) return window;
        }
        return std::nullopt;
    }
};

constexpr int dotsButton = 125;

// Alt+F chooses the fixed colour from the keyboard, a click chooses Dots, Tab
// goes on to OK and Return presses it: all five settings are written.
TEST_F(SetupDialog, KeyboardAndMouseChooseAndOkWritesTheFiveSettings)
{
    std::optional<Offset> dots = SetupControlCentre(dotsButton, ProfileFolder());
    ASSERT_TRUE(dots) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");

    std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "/c" });
    std::optional<XWindowInfo> setup;
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return (setup = SearchByName("Polydra Setup")).has_value(); }))
        << ErrorOutput();
    ASSERT_TRUE(WaitUntil(showLimit, [&] { return Probe().FocusWindow() == setup->id; }))
        << "the dialog has no keyboard";
    std::string x = std::to_string(setup->x + dots->x);
    std::string y = std::to_string(setup->y + dots->y);

    EXPECT_TRUE(Xdotool({ "key", "alt+f" }));
    EXPECT_TRUE(Xdotool({ "mousemove", x, y, "click", "1" }));
    // From Dots the tab stops are Password Protected, Set Password... and OK.
    EXPECT_TRUE(Xdotool({ "key", "Tab", "Tab", "Tab", "Return" }));
    ASSERT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();

    EXPECT_EQ(ReadFile((ProfileFolder() / "CONTROL.INI").string()),
              "[Screen Saver.Polydra]\nDrawing Color=65280\nRandom Color=0\nStyle=0\nPWProtected=0\nPassword=\n");
}

}  // namespace
}  // namespace desktop
