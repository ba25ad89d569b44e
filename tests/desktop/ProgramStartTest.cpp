// The real polydra without a display, and in configure mode.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/desktop/DesktopTest.h"

namespace desktop {
namespace {

// A display number that no server uses.
std::string DeadDisplay()
{
    // Counts up from 400 to the first number with neither a socket nor a lock file: if only X400
    // exists, the answer is ":401". Either file alone rules a number out. Nothing reserves the
    // number, so the answer holds only until a server starts on it.
    for (int number = 400;; ++number) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (!std::filesystem::exists(socket) && !std::filesystem::exists(lock))
            return std::string(":").append(std::to_string(number));
    }
}

struct NoDisplayCase {
    const char* name;
    // "@FOLDER@" is replaced too, by the temporary folder that the test makes for this case.
    std::map<std::string, std::string> environment;  // "@DEAD@" stands for a display no server uses
    // Looked for after the fixed start of the line. "(DISPLAY=:" stops before the number, since
    // DeadDisplay picks that at run time.
    const char* reason;                              // part of the line
};

void PrintTo(const NoDisplayCase& tested, std::ostream* out)
{
    *out << tested.name;
}

class ProgramWithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(ProgramWithoutDisplay, PrintsOneLineAndEndsWithOne)
{
    // The process id and the case's name keep test processes and cases that run at the same time
    // out of each other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("polydra-nodisplay-" + std::to_string(getpid()) + "-" + GetParam().name);
    std::filesystem::create_directories(folder);
    ChildOptions options;
    options.arguments = { POLYDRA_PROGRAM };
    // Whatever the session running the tests has set must not reach the program, or it could find
    // a working display. The DeadDisplay case has DISPLAY both here and in setEnvironment, so it
    // relies on the value that is set winning.
    options.unsetEnvironment = { "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER" };
    // Takes copies, because the placeholders are replaced in value while the test's parameter is
    // const.
    for (auto [name, value] : GetParam().environment) {
        if (value == "@DEAD@") value = DeadDisplay();
        if (value == "@FOLDER@") value = folder.string();
        options.setEnvironment[name] = value;
    }
    options.setEnvironment["POLYDRA_PROFILE_DIR"] = folder.string();
    options.outputFile = (folder / "out.txt").string();
    options.errorFile = (folder / "err.txt").string();

    EXPECT_EQ(RunToEnd(options, 10s), 1);
    std::string error = ReadFile(options.errorFile);
    const std::string start = "polydra: cannot open a display: ";
    // With position 0, rfind can match only at the very beginning: it gives 0 when the line starts
    // this way and npos otherwise.
    EXPECT_EQ(error.rfind(start, 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason, start.size()), std::string::npos) << error;
    // One newline in all, and that one at the end, means exactly one complete line.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(error.back(), '\n');
    EXPECT_EQ(ReadFile(options.outputFile), "");
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The last argument names each case after its name field; GoogleTest wants these names unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramWithoutDisplay,
    ::testing::Values(NoDisplayCase { "NoDisplayNamed", {}, "DISPLAY and WAYLAND_DISPLAY are not set" },
                      NoDisplayCase { "DeadDisplay", { { "DISPLAY", "@DEAD@" } }, "(DISPLAY=:" },
                      NoDisplayCase { "WaylandWithoutRuntimeFolder",
                                      { { "WAYLAND_DISPLAY", "wayland-0" } },
                                      "WAYLAND_DISPLAY is set but XDG_RUNTIME_DIR is not" },
                      NoDisplayCase { "DeadWaylandDisplay",
                                      { { "WAYLAND_DISPLAY", "polydra-none" }, { "XDG_RUNTIME_DIR", "@FOLDER@" } },
                                      "wayland" }),
    [](const auto& tested) { return std::string(tested.param.name); });

class ConfigureMode : public DesktopTest {};

// The setup dialog is a window of its own that a window manager (and
// xdotool) knows by its caption; Esc cancels it and the program ends with 0.
TEST_F(ConfigureMode, SetupDialogIsAWindowOfItsOwnAndEscEndsIt)
{
    std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "/c" });
    std::optional<XWindowInfo> setup = WaitForKeyboard("Polydra Setup");
    ASSERT_TRUE(setup) << "no setup dialog with the keyboard; " << ErrorOutput();
    // A window manager leaves override-redirect windows alone, so the dialog must not be one.
    // Being smaller than the screen tells it from a window that covers everything.
    EXPECT_FALSE(setup->overrideRedirect);
    EXPECT_LT(setup->width, ScreenWidth());
    EXPECT_LT(setup->height, ScreenHeight());

    // The key goes to whichever window has the keyboard, which is why the test waits for the
    // dialog to have it first.
    EXPECT_TRUE(Xdotool({ "key", "Escape" }));
    EXPECT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();
}

// A modal dialog is a window of its own above its owner and takes the
// keyboard; when it has gone, the keyboard is the owner's again.
TEST_F(ConfigureMode, AboutBoxStandsAboveTheSetupDialogAndTakesTheKeyboard)
{
    std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "/c" });
    ASSERT_TRUE(WaitForKeyboard("Polydra Setup")) << ErrorOutput();
    EXPECT_TRUE(Xdotool({ "key", "alt+a" }));
    const std::string about = "About Polydra Screen Saver";
    ASSERT_TRUE(WaitForKeyboard(about)) << "no About box with the keyboard";
    std::vector<std::string> names;
    for (const XWindowInfo& window : Probe().TopLevels()) names.push_back(window.name);
    // The whole list is compared, order included: the About box must come after its owner, and a
    // further top-level window would fail the test too.
    EXPECT_EQ(names, (std::vector<std::string> { "Polydra Setup", about }));

    EXPECT_TRUE(Xdotool({ "key", "Return" }));
    // Waits until the box is gone before asking whether the program still runs; asked earlier, the
    // answer would not show that closing the box leaves the program alive.
    EXPECT_TRUE(WaitUntil(showLimit, [&] { return !Probe().Find(about).has_value(); }));
    EXPECT_TRUE(program->Running());
    EXPECT_TRUE(WaitForKeyboard("Polydra Setup")) << "the keyboard did not come back to the setup dialog";
    EXPECT_TRUE(Xdotool({ "key", "Escape" }));
    EXPECT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();
}

struct SignalCase {
    const char* name;
    int signal;
    // When true, the signal arrives while the About box is open over the setup dialog; when false,
    // a key is sent to the setup dialog first and no box is opened.
    bool aboutBoxOpen;
};

void PrintTo(const SignalCase& tested, std::ostream* out)
{
    *out << tested.name;
}

// DesktopTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConfigureModeSignal : public DesktopTest, public ::testing::WithParamInterface<SignalCase> {};

// The end of the session cancels the setup dialog, after any modal dialog
// over it: a style changed in the dialog is not written.
TEST_P(ConfigureModeSignal, CancelsTheSetupDialog)
{
    // The same text is expected at the end, so any rewriting that changes even one byte shows.
    WriteSettings("[Screen Saver.Polydra]\nStyle=1\n");
    std::unique_ptr<ChildProcess> program = StartProgram(POLYDRA_PROGRAM, { "-c" });
    ASSERT_TRUE(WaitForKeyboard("Polydra Setup")) << ErrorOutput();
    if (GetParam().aboutBoxOpen) {
        EXPECT_TRUE(Xdotool({ "key", "alt+a" }));
        ASSERT_TRUE(WaitForKeyboard("About Polydra Screen Saver"));
    } else {
        // Changes the style before the signal, so that settings written on the way out would
        // differ from the file's Style=1.
        EXPECT_TRUE(Xdotool({ "key", "alt+d" }));
    }
    // Left to its default action, either signal would kill the program instead of letting it exit
    // with 0, so the status shows that the program ended by itself.
    program->Signal(GetParam().signal);
    EXPECT_EQ(program->WaitForExit(endLimit), 0) << ErrorOutput();
    EXPECT_EQ(ReadFile((ProfileFolder() / "CONTROL.INI").string()), "[Screen Saver.Polydra]\nStyle=1\n")
        << "a cancelled setup dialog wrote its settings";
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigureModeSignal,
                         ::testing::Values(SignalCase { "SigtermSetupDialogAlone", SIGTERM, false },
                                           SignalCase { "SigtermAboutBoxOpen", SIGTERM, true },
                                           SignalCase { "SigintSetupDialogAlone", SIGINT, false }),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace desktop
