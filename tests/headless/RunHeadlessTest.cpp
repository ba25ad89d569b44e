/*
 * Runs the probe program under the headless runner and checks what comes out: exit status, error
 * text, state reports, pictures and the log of drawing calls. RunProbe passes arguments and a
 * script in and collects the streams, while LastProbeRun tells what the program itself saw. The
 * expected tick counts follow from the script's waits and the probe's 50 ms timer. A status of 3
 * means that the script ended first and 2 that something was wrong with the input or the output;
 * otherwise the status is the program's own result.
 */
#include "platform/headless/RunHeadless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ProbeProgram.h"
#include "platform/win/WinTypes.h"
#include "tests/support/HeadlessScript.h"
#include "tests/support/PngReader.h"
#include "tests/support/SmallTmpfs.h"

namespace platform {
namespace {

// The status starts at -1, which no test here expects, so a result that was never filled in cannot
// pass for a real one.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Arguments before "--" are meant for the runner, those after it for the probe. The record behind
// LastProbeRun is shared between runs, so a test has to look at it before it calls this again.
RunResult RunProbe(const std::vector<std::string>& args, const std::string& script)
{
    std::ostringstream out;
    std::ostringstream err;
    RunResult result;
    result.status = testsupport::RunHeadlessScript(args, probe::ProbeMain, script, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RunHeadless, ProgramEndingByItselfGivesItsOwnExitCode)
{
    // The 'q' arrives at 20 ms, and the 7 comes back by way of the quit message. Had the long wait
    // run to its end, the status would be 3.
    RunResult run = RunProbe({ "--", "7" }, "wait 20\ntype q\nwait 1000\n");
    EXPECT_EQ(run.status, 7) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(probe::LastProbeRun().commandLine, "7");
    EXPECT_EQ(probe::LastProbeRun().ticks, 0);  // 'q' came before the first tick; the wait after it never ran

    // The two arguments reach the program as one command line, joined by a space.
    EXPECT_EQ(RunProbe({ "--", "return", "5" }, "").status, 5);
    EXPECT_EQ(probe::LastProbeRun().commandLine, "return 5");
}

TEST(RunHeadless, ScriptEndingFirstGivesThree)
{
    // Ticks fall at 50 and 100 ms. The next would be due at 150, after the script's end at 120.
    RunResult run = RunProbe({}, "wait 120\n");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(probe::LastProbeRun().ticks, 2);
    EXPECT_EQ(probe::LastProbeRun().lastTickTime, 100u);
}

TEST(RunHeadless, BadScriptLineGivesTwoAndItsLineNumber)
{
    // The comment counts as a line, so the bad one is number 3. The lines before it have already
    // run by then: the wait of 60 ms lets one tick through.
    RunResult run = RunProbe({}, "wait 60\n# fine\nclick 1 2 twice\nwait 1000\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script:3: click: unknown button 'twice' (left, right or middle)\n");
    EXPECT_EQ(probe::LastProbeRun().ticks, 1);
}

TEST(RunHeadless, BadCommandLineGivesTwoWithoutRunningTheProgram)
{
    TemporaryDirectory folder;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : {
             Case { { "--bogus" }, "headless: unknown option '--bogus'\n" },
             Case { { "--screen", "0x0" }, "headless: --screen: expected WxH" },
             Case { { "--script", folder.Path() + "/none.txt" }, "headless: --script: cannot open" },
             Case { { "--profile-dir", folder.Path() + "/none" }, "headless: --profile-dir:" },
             Case { { "--gdi-log", folder.Path() + "/no/log.txt" }, "headless: --gdi-log: cannot open" },
         }) {
        // Leaves a known command line in the record. If the runner started the program in spite of
        // the bad option, ProbeMain would overwrite it and the last check would fail.
        probe::ProbeMain("return 0");
        RunResult run = RunProbe(c.args, "wait 10\n");
        EXPECT_EQ(run.status, 2) << c.args[0];
        // Finding the message at position 0 means that the text starts with it. Some of the
        // messages go on with details that the table leaves out.
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(probe::LastProbeRun().commandLine, "return 0") << "the program ran for " << c.args[0];
    }
}

TEST(RunHeadless, ReadsTheScriptFileGiven)
{
    TemporaryDirectory folder;
    std::string script = folder.Path() + "/script.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the run opens it.
    std::ofstream(script) << "wait 50\n\nbogus\n";
    // The script passed as standard input must be ignored. Its wait of 1000 ms would give status 3
    // in place of the error in the file's third line.
    RunResult run = RunProbe({ "--script", script }, "wait 1000\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script:3: unknown command 'bogus'\n");
    // A timer due exactly at the end of a wait still fires: 50 ms of waiting give one tick.
    EXPECT_EQ(probe::LastProbeRun().ticks, 1);
}

TEST(RunHeadless, ProfileFolderIsTemporaryUnlessGiven)
{
    ::setenv("POLYDRA_PROFILE_DIR", "/before", 1);
    // Without the option the runner makes a folder of its own and sets the variable for the length
    // of the run. Afterwards the folder is gone and the caller's value is back.
    RunProbe({ "--", "return", "0" }, "");
    std::string temporary = probe::LastProbeRun().profileDir;
    EXPECT_NE(temporary, "/before");
    EXPECT_FALSE(temporary.empty());
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_STREQ(std::getenv("POLYDRA_PROFILE_DIR"), "/before");

    TemporaryDirectory folder;
    ::unsetenv("POLYDRA_PROFILE_DIR");
    // A folder given by the caller is used as it is and must survive the run. The variable was
    // unset before, so it has to be unset again and not left empty.
    RunProbe({ "--profile-dir", folder.Path(), "--", "return", "0" }, "");
    EXPECT_EQ(probe::LastProbeRun().profileDir, folder.Path());
    EXPECT_TRUE(std::filesystem::exists(folder.Path()));
    EXPECT_EQ(std::getenv("POLYDRA_PROFILE_DIR"), nullptr);
}

TEST(RunHeadless, ClockStartsAtTheTimeGivenAndWrapsAtMidnight)
{
    // The ticks come 50 and 100 ms after 23:59:59.95. The first falls on midnight and the second
    // on 00:00:00.05.
    RunProbe({ "--clock", "23:59:59.95" }, "wait 100\n");
    const TimeOfDay& t = probe::LastProbeRun().lastTickClock;
    EXPECT_EQ(probe::LastProbeRun().ticks, 2);
    // Packs the time into one number with two digits for each part, so 5 stands for 00:00:00.05
    // and a leftover hour, minute or second would show.
    EXPECT_EQ(t.hours * 1000000 + t.minutes * 10000 + t.seconds * 100 + t.hundredths, 5);
}

// The probe fills its window (20, 10)-(120, 70) red and draws its green
// polyline from the window's corner on each tick.
TEST(RunHeadless, SnapHoldsWhatTheProgramDrew)
{
    TemporaryDirectory folder;
    std::string before = folder.Path() + "/before.png";
    std::string after = folder.Path() + "/after.png";
    // The first picture is taken at 0 ms, after the paint but before any tick. The wait then lets
    // exactly one tick draw its line.
    RunResult run = RunProbe({ "--screen", "200x100" }, "snap " + before + "\nwait 50\nsnap " + after + "\n");
    ASSERT_EQ(run.status, 3) << run.err;

    PngImage first = ReadPng(before);
    PngImage second = ReadPng(after);
    ASSERT_TRUE(first.surface && second.surface) << first.error << second.error;
    ASSERT_EQ(second.surface->Width(), 200);
    ASSERT_EQ(second.surface->Height(), 100);
    const Pixel red = 0xFF0000, green = 0x00FF00;
    // Points on the line, seen from the window's corner: (0, 0), (9, 0), (10, 0) and (10, 9). They
    // are red before the tick and green after it.
    for (Point p : { Point { 20, 10 }, Point { 29, 10 }, Point { 30, 10 }, Point { 30, 19 } }) {
        EXPECT_EQ(first.surface->At(p.x, p.y), red) << p.x << "," << p.y;
        EXPECT_EQ(second.surface->At(p.x, p.y), green) << p.x << "," << p.y;
    }
    // (30, 20) is the line's end point, which Polyline does not draw. (31, 10) and (21, 11) lie
    // right beside the line, and (119, 69) is the window's last pixel.
    for (Point p : { Point { 30, 20 }, Point { 31, 10 }, Point { 21, 11 }, Point { 119, 69 }, Point { 60, 35 } }) {
        EXPECT_EQ(second.surface->At(p.x, p.y), red) << p.x << "," << p.y;
    }
    // Pixels just outside the window. Its right and bottom edges do not belong to it, so x = 120
    // and y = 70 are already background.
    for (Point p : { Point { 19, 10 }, Point { 120, 10 }, Point { 20, 70 }, Point { 0, 0 } }) {
        EXPECT_NE(second.surface->At(p.x, p.y), red) << p.x << "," << p.y;
        EXPECT_EQ(second.surface->At(p.x, p.y), first.surface->At(p.x, p.y));
    }
}

// A log or a picture that does not fit on the disk: the reason on standard
// error in one line, and status 2 in place of the script's 3. On a disk of one
// page the log is cut after its first 4096 bytes, in the middle of a line.
TEST(RunHeadless, WriteErrorsOfTheLogAndTheSnapGiveTwo)
{
    SmallTmpfs disk(4096);
    // Mounting needs rights that a normal user lacks, so the test is skipped there and does not
    // fail.
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::string cut = (disk.Path() / "gdi.log").string();
    const std::string shot = (disk.Path() / "shot.png").string();
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string message;
        bool fillFirst;
    };
    // The order matters, since both disk cases share one small disk: the log must find room for
    // its first page before the last case fills what is left. Writing to /dev/full fails with "No
    // space left on device" on any machine with that device. The wait of 10000 ms gives about 200
    // ticks of at least eight log lines each, far more than 4096 bytes.
    for (const Case& c : {
             Case { { "--gdi-log", "/dev/full" },
                    "wait 100\n",
                    "headless: --gdi-log: cannot write '/dev/full': No space left on device\n",
                    false },
             Case { {},
                    "wait 50\nsnap /dev/full\n",
                    "script:2: snap: cannot write '/dev/full': No space left on device\n",
                    false },
             Case { { "--gdi-log", cut },
                    "wait 10000\n",
                    "headless: --gdi-log: cannot write '" + cut + "': No space left on device\n",
                    false },
             Case { {},
                    "snap " + shot + "\n",
                    "script:1: snap: cannot write '" + shot + "': No space left on device\n",
                    true },
         }) {
        // Takes up the remaining space, so that the picture fails however small it is.
        if (c.fillFirst) disk.Fill();
        RunResult run = RunProbe(c.args, c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.err, c.message);
    }
    EXPECT_EQ(std::filesystem::file_size(cut), 4096u) << "the log filled the disk";
}

TEST(RunHeadless, GdiLogHoldsEachTickInCallOrder)
{
    TemporaryDirectory folder;
    std::string log = folder.Path() + "/gdi.log";
    RunResult run = RunProbe({ "--gdi-log", log }, "wait 100\n");
    ASSERT_EQ(run.status, 3) << run.err;

    std::vector<std::string> lines = ReadLines(log);
    std::vector<std::size_t> ticks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line with the bare message name marks where a tick begins, and the calls made while
        // handling it follow.
        if (lines[i] == "WM_TIMER") ticks.push_back(i);
    }
    // Has to be fatal, because the search for the paint below uses ticks[0].
    ASSERT_EQ(ticks.size(), 2u);
    const char* calls[] = { "GetDC",        "CreatePen",    "SelectObject", "Polyline",
                            "SelectObject", "DeleteObject", "ReleaseDC" };
    for (std::size_t tick : ticks) {
        // The seven calls stand at tick + 1 to tick + 7, so the log needs at least tick + 8 lines
        // for the reads to stay in range.
        ASSERT_GE(lines.size(), tick + 8);
        for (std::size_t k = 0; k < 7; ++k) {
            EXPECT_EQ(lines[tick + 1 + k].rfind(calls[k], 0), 0u) << lines[tick + 1 + k];
        }
        // The polyline is the fourth call of a tick. It is logged with the colour of the selected
        // pen and with coordinates counted from the window's corner, not the screen's.
        EXPECT_EQ(lines[tick + 4], "Polyline #00ff00 0,0 10,0 10,10");
    }
    // Before the first tick: the paint, with its red brush.
    bool paintedRed = false;
    for (std::size_t i = 0; i < ticks[0]; ++i) {
        paintedRed = paintedRed || lines[i].rfind("CreateSolidBrush #ff0000", 0) == 0;
    }
    EXPECT_TRUE(paintedRed);
}

TEST(RunHeadless, StateShowsTheWindowAndItsChildren)
{
    // Moving the pointer takes no time on the clock, so the second report comes at 10 ms, from the
    // wait alone.
    RunResult run = RunProbe({ "--pointer", "5,6" }, "state\nmove 7 8\nwait 10\nstate\n");
    ASSERT_EQ(run.status, 3) << run.err;
    std::istringstream out(run.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    // Two reports of four lines: the time, the window, its child and the pointer.
    ASSERT_EQ(lines.size(), 8u) << run.out;
    EXPECT_EQ(lines[0], "state at 0 ms");
    EXPECT_EQ(lines[1], "window \"HeadlessProbe\" 20,10,120,70 \"Probe\" active focus");
    // Rectangles are in screen coordinates, given as left, top, right, bottom. The child at (50,
    // 30) in a window at (20, 10) starts at 70,40, and its size of 20x10 puts the end at 90,50.
    EXPECT_EQ(lines[2], "  control 42 other 70,40,90,50 \"child\" class \"ProbeChild\"");
    EXPECT_EQ(lines[3].rfind("pointer 5,6 visible image ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "state at 10 ms");
    EXPECT_EQ(lines[7].rfind("pointer 7,8 visible image ", 0), 0u) << lines[7];
}

// The script answers a modal message box: the lines after the one that made it
// reach it, since the runner reads them from inside the box's own loop.
TEST(RunHeadless, ScriptDrivesAMessageBox)
{
    // Return presses the default button, and ProbeMain returns the box's answer as its exit code.
    // A box that missed the key would still be open at the script's end and give 3.
    RunResult ok = RunProbe({ "--", "ask" }, "state\nkey Return\nwait 1000\n");
    EXPECT_EQ(ok.status, IDOK) << ok.err;
    // The class name and the rectangles of the box are left open, since the test cares about the
    // buttons, their ids and the focus.
    std::regex box("window \"[^\"]+\" [0-9,]+ \"Probe\" active\n"
                   "  control 1 defbutton [0-9,]+ \"OK\" focus\n"
                   "  control 2 button [0-9,]+ \"Cancel\"\n");
    EXPECT_TRUE(std::regex_search(ok.out, box)) << ok.out;

    // Tab moves the focus from OK to Cancel, and Space presses the button that has it.
    EXPECT_EQ(RunProbe({ "--", "ask" }, "wait 10\nkey Tab\nkey Space\n").status, IDCANCEL);
    EXPECT_EQ(RunProbe({ "--", "ask" }, "wait 10\nkey Escape\n").status, IDCANCEL);
    // Nobody answers the box here, so the script ends first.
    EXPECT_EQ(RunProbe({ "--", "ask" }, "wait 10\n").status, 3);
}

// Each control's line: id, kind, rectangle on the screen, text, state, flags.
// A combo box sets its own height, so its rectangles are left out.
TEST(RunHeadless, StateShowsEachKindOfControl)
{
    RunResult run = RunProbe({ "--", "controls" }, "state\n");
    ASSERT_EQ(run.status, 3) << run.err;
    // Replaces a combo box's rectangle by the letter R before the comparison, so the expected text
    // does not depend on its height.
    std::string report = std::regex_replace(run.out, std::regex("combo [0-9,]+"), "combo R");
    // Controls appear in the order they were created. The window's line lacks "focus" because the
    // edit field has it. Six stars stand for the six letters of "secret", quotes inside a text are
    // escaped, and the group box is listed with its full rectangle although it lies below the
    // window's bottom edge at 70.
    EXPECT_EQ(report, "state at 0 ms\n"
                      "window \"HeadlessProbe\" 20,10,120,70 \"Probe\" active\n"
                      "  control 42 other 70,40,90,50 \"child\" class \"ProbeChild\"\n"
                      "  control 10 static 20,10,60,22 \"&Name:\"\n"
                      "  control 11 static 20,22,60,34 \"gone\" hidden\n"
                      "  control 12 frame 20,34,60,46 \"\"\n"
                      "  control 20 edit 70,10,110,22 \"say \\\"hi\\\"\" focus\n"
                      "  control 21 password 70,22,110,34 \"******\"\n"
                      "  control 30 check 20,46,60,58 \"&Check\" checked\n"
                      "  control 31 radio 20,58,60,70 \"&One\" checked\n"
                      "  control 32 radio 60,58,100,70 \"&Two\" unchecked\n"
                      "  control 33 group 20,70,60,82 \"Group\"\n"
                      "  control 1 defbutton 70,34,110,46 \"OK\"\n"
                      "  control 2 button 70,46,110,58 \"Cancel\" disabled\n"
                      "  control 40 combo R \"\" sel 1\n"
                      "  control 41 combo R \"\" sel none\n"
                      "pointer 320,240 visible image 32x32\n");
}

// Runs in one process leave nothing behind: the same script gives the same
// pixels, log and report each time. Only window handles differ, since the
// window manager never hands out a handle twice.
TEST(RunHeadless, RunsAgainAndAgainAlike)
{
    TemporaryDirectory folder;
    std::vector<std::string> logs;
    std::vector<platform::PixelStore> shots;
    std::vector<std::string> reports;
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        std::string shot = folder.Path() + "/shot" + n + ".png";
        // The wait of 75 ms holds one tick, at 50 ms, so log and picture cover both the paint and
        // the line.
        RunResult run = RunProbe({ "--gdi-log", folder.Path() + "/log" + n }, "wait 75\nstate\nsnap " + shot + "\n");
        ASSERT_EQ(run.status, 3) << run.err;
        std::ifstream in(folder.Path() + "/log" + n);
        std::string log(std::istreambuf_iterator<char>(in), {});
        // Replaces the handle numbers by N, as they go on counting from run to run.
        logs.push_back(std::regex_replace(log, std::regex("hwnd#[0-9]+"), "hwnd#N"));
        // A picture that cannot be read becomes an empty surface. The checks below then fail,
        // where taking the value directly would throw.
        shots.push_back(ReadPng(shot).surface.value_or(Surface()).Pixels());
        reports.push_back(run.out);
    }
    // Without these two checks, three empty logs or pictures would count as alike.
    EXPECT_FALSE(logs[0].empty());
    EXPECT_FALSE(shots[0].empty());
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(logs[i], logs[0]);
        EXPECT_EQ(shots[i], shots[0]);
        EXPECT_EQ(reports[i], reports[0]);
    }
}

}  // namespace
}  // namespace platform
