// The real polydra's setup dialog on an X display: found by its caption as a
// user's tools find it, worked with the mouse and the keyboard, and OK
// writing the settings file.

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

struct Offset {
    int x = 0;
    int y = 0;
};

// Where the centre of a control of the setup dialog is, from the dialog's
// top-left corner. polydra-headless lays the dialog out with the same code
// and the same fonts; its `state` report gives the rectangles.
std::optional<Offset> SetupControlCentre(int controlId, const std::filesystem::path& folder)
{
    std::filesystem::path script = folder / "layout.script";
    { std::ofstream(script) << "state\n"; }
    ChildOptions options;
    options.arguments = { POLYDRA_HEADLESS_PROGRAM, "--screen", "1024x768", "--profile-dir", folder.string(),
                          "--script", script.string(), "--", "/c" };
    options.outputFile = (folder / "layout.txt").string();
    RunToEnd(options, 10s);  // status 3: the script ends with the dialog still open

    static const std::regex dialog(R"(^window "#32770" (-?\d+),(-?\d+),-?\d+,-?\d+ "Polydra Setup")");
    const std::regex control("^  control " + std::to_string(controlId) + R"( \S+ (-?\d+),(-?\d+),(-?\d+),(-?\d+) )");
    std::istringstream report(ReadFile(options.outputFile));
    std::optional<Offset> corner;
    std::string line;
    std::smatch match;
    while (std::getline(report, line)) {
        if (std::regex_search(line, match, dialog)) corner = Offset { std::stoi(match[1]), std::stoi(match[2]) };
        if (corner && std::regex_search(line, match, control)) {
            int centreX = (std::stoi(match[1]) + std::stoi(match[3])) / 2;
            int centreY = (std::stoi(match[2]) + std::stoi(match[4])) / 2;
            return Offset { centreX - corner->x, centreY - corner->y };
        }
    }
    return std::nullopt;
}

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

constexpr int kDots = 125;

// Alt+F chooses the fixed colour from the keyboard, a click chooses Dots, Tab
// goes on to OK and Return presses it: all five settings are written.
TEST_F(SetupDialog, KeyboardAndMouseChooseAndOkWritesTheFiveSettings)
{
    std::optional<Offset> dots = SetupControlCentre(kDots, ProfileFolder());
    ASSERT_TRUE(dots) << "no layout from polydra-headless";
    std::filesystem::remove(ProfileFolder() / "CONTROL.INI");

    std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "/c" });
    std::optional<XWindowInfo> setup;
    ASSERT_TRUE(WaitUntil(kShowLimit, [&] { return (setup = SearchByName("Polydra Setup")).has_value(); }))
        << ErrorOutput();
    ASSERT_TRUE(WaitUntil(kShowLimit, [&] { return Probe().FocusWindow() == setup->id; })) << "the dialog has no keyboard";
    std::string x = std::to_string(setup->x + dots->x);
    std::string y = std::to_string(setup->y + dots->y);

    EXPECT_TRUE(Xdotool({ "key", "alt+f" }));
    EXPECT_TRUE(Xdotool({ "mousemove", x, y, "click", "1" }));
    // From Dots the tab stops are Password Protected, Set Password... and OK.
    EXPECT_TRUE(Xdotool({ "key", "Tab", "Tab", "Tab", "Return" }));
    ASSERT_EQ(program->WaitForExit(kEndLimit), 0) << ErrorOutput();

    EXPECT_EQ(ReadFile((ProfileFolder() / "CONTROL.INI").string()),
              "[Screen Saver.Polydra]\nDrawing Color=65280\nRandom Color=0\nStyle=0\nPWProtected=0\nPassword=\n");
}

}  // namespace
}  // namespace desktop
