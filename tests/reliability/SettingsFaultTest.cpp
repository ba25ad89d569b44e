// The settings file under faults, each through the whole program: the saver
// and the setup dialog start, the dialog's OK writes all five keys or reports
// the failed write (a message box "Polydra Setup", the dialog stays open), and
// afterwards the file holds everything it held, with the five keys as chosen.

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/reliability/ProgramSession.h"
#include "tests/reliability/ScreenWindows.h"
#include "tests/reliability/SettingsText.h"

namespace {

using namespace reliability;

constexpr const char* setupTitle = "Polydra Setup";
constexpr int fixedColourButton = 121;

// The settings the tests start from, and what OK writes after "&Dots" is chosen.
const std::string startKeys = "Drawing Color=255\nRandom Color=0\nStyle=1\nPWProtected=0\nPassword=\n";
const std::map<std::string, std::string> keysAfterDots = {
    { "Drawing Color", "255" }, { "Random Color", "0" }, { "Style", "0" }, { "PWProtected", "0" }, { "Password", "" }
};
const std::map<std::string, std::string> defaultsAfterDots = {
    { "Drawing Color", "65280" }, { "Random Color", "1" }, { "Style", "0" }, { "PWProtected", "0" }, { "Password", "" }
};

std::map<std::string, std::string> SaverValues(const std::string& text)
{
    std::map<std::string, std::string> values = SectionValues(text, saverSection);
    std::map<std::string, std::string> five;
    for (const char* key : saverKeys)
        if (values.count(key)) five[key] = values[key];
    return five;
}

// The setup dialog and, after a failed write, its message box share the caption.
HWND SetupDialogWindow()
{
    for (HWND window : WindowsTitled(setupTitle))
        if (GetDlgItem(window, fixedColourButton) != nullptr) return window;
    return nullptr;
}

HWND FailedWriteBox()
{
    for (HWND window : WindowsTitled(setupTitle))
        if (GetDlgItem(window, fixedColourButton) == nullptr) return window;
    return nullptr;
}

// What a run showed. Plain data, so that a run in a child process can send it back.
struct ConfigureOutcome {
    bool dialogOpened = false;
    bool failureReported = false;  // a message box under the dialog's caption after OK
    bool stayedOpen = false;       // the dialog still up, without the box, once it is closed
    long okLine = 0;
    long linesGiven = 0;
    int status = -1;

    bool EndedAtOk() const { return status == programEnded && linesGiven == okLine; }
};

struct ConfigurePlan {
    std::vector<std::string> changes { "key Alt+d" };  // after opening, before OK
    std::function<void()> beforeOk = [] {};
};

// Opens the setup dialog, makes the changes, presses OK; after a reported
// failure closes the box and cancels the dialog.
ConfigureOutcome RunConfigure(ProgramSession& session, const ConfigurePlan& plan)
{
    ConfigureOutcome outcome;
    int phase = 0;
    std::size_t change = 0;
    outcome.status = session.Run(
        [&]() -> std::optional<std::string> {
            switch (phase) {
            case 0: phase = 1; return "wait 50";
            case 1:
                outcome.dialogOpened = SetupDialogWindow() != nullptr;
                if (!outcome.dialogOpened) return std::nullopt;
                if (change < plan.changes.size()) return plan.changes[change++];
                plan.beforeOk();
                phase = 2;
                outcome.okLine = session.LinesSoFar() + 1;
                return "key Return";
            case 2:
                outcome.failureReported = FailedWriteBox() != nullptr;
                phase = 3;
                return outcome.failureReported ? std::optional<std::string>("key Return") : std::nullopt;
            case 3:
                outcome.stayedOpen = FailedWriteBox() == nullptr && SetupDialogWindow() != nullptr;
                phase = 4;
                return "key Escape";
            default: return std::nullopt;
            }
        },
        { "/c" });
    outcome.linesGiven = session.linesGiven;
    return outcome;
}

struct SaverOutcome {
    bool started = false;
    long linesGiven = 0;
    int status = -1;

    bool RanAndEndedOnAKey() const { return started && status == programEnded && linesGiven == 2; }
};

SaverOutcome RunSaver(ProgramSession& session)
{
    SaverOutcome outcome;
    int phase = 0;
    outcome.status = session.Run([&]() -> std::optional<std::string> {
        if (phase++ == 0) return "wait 200";
        outcome.started = WindowTitled("ScreenSaver") != nullptr;
        if (phase == 2 && outcome.started) return "key a";
        return std::nullopt;
    });
    outcome.linesGiven = session.linesGiven;
    return outcome;
}

// The lines of text that the run drew (TextOut), joined by blanks: a message
// box's text as it reads, whatever its line breaks.
std::string DrawnText(const std::string& gdiLog)
{
    std::string text;
    std::istringstream lines(gdiLog);
    for (std::string line; std::getline(lines, line);) {
        std::size_t open = line.find('"');
        if (line.rfind("TextOut ", 0) != 0 || open == std::string::npos || line.back() != '"') continue;
        if (!text.empty()) text += ' ';
        text += line.substr(open + 1, line.size() - open - 2);
    }
    return text;
}

// The message box draws its text itself: the GDI log shows it, with the file
// and the reason.
void ExpectFailureReported(const ConfigureOutcome& outcome, const ProgramSession& session, const std::string& reason)
{
    EXPECT_TRUE(outcome.dialogOpened);
    EXPECT_TRUE(outcome.failureReported) << "a failed write must be reported";
    std::string file = session.profile.File("CONTROL.INI").string();
    EXPECT_NE(session.GdiLog().find("\"" + file + ".\""), std::string::npos) << "the report names the file";
    std::string drawn = DrawnText(session.GdiLog());
    EXPECT_NE(drawn.find(reason), std::string::npos) << "the report says why: " << drawn;
    EXPECT_TRUE(outcome.stayedOpen) << "the dialog stays open after the report";
    EXPECT_EQ(outcome.status, programEnded);
}

void ExpectWritten(const ConfigureOutcome& outcome)
{
    EXPECT_TRUE(outcome.dialogOpened);
    EXPECT_FALSE(outcome.failureReported);
    EXPECT_TRUE(outcome.EndedAtOk()) << "status " << outcome.status << ", " << outcome.linesGiven << " lines, OK at "
                                     << outcome.okLine;
}

// Runs `body` in a child process as the user nobody; nothing when that cannot be done.
template <class Outcome>
std::optional<Outcome> RunAsNobody(const std::function<Outcome()>& body)
{
    static_assert(std::is_trivially_copyable_v<Outcome>);
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(1);
        Outcome outcome = body();
        ssize_t written = ::write(channel[1], &outcome, sizeof outcome);
        ::_exit(written == static_cast<ssize_t>(sizeof outcome) ? 0 : 1);
    }
    ::close(channel[1]);
    Outcome outcome {};
    ssize_t got = ::read(channel[0], &outcome, sizeof outcome);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof outcome) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return outcome;
}

// Keys of 80 characters each, at least `size` bytes of them.
std::string PaddingLines(std::size_t size)
{
    std::string lines;
    const std::string filler(80, 'x');
    for (long i = 0; lines.size() < size; ++i) lines += "Key" + std::to_string(i) + "=" + filler + "\n";
    return lines;
}

class SettingsFaultTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& text) { session.profile.Write("CONTROL.INI", text); }
    std::string ReadFile() const { return session.profile.Read("CONTROL.INI"); }
    std::filesystem::path FilePath() const { return session.profile.File("CONTROL.INI"); }

    void SetUp() override { session.LogGdi(); }

    ProgramSession session;
};

TEST_F(SettingsFaultTest, FolderNotWritable)
{
    const std::string original = "[Screen Saver.Polydra]\n" + startKeys;
    WriteFile(original);
    ::chmod(session.profile.Path().c_str(), 0555);

    std::optional<SaverOutcome> saver;
    std::optional<ConfigureOutcome> configure;
    if (::geteuid() != 0) {
        saver = RunSaver(session);
        configure = RunConfigure(session, {});
    } else {
        // Permission bits do not stop root: run both as an unprivileged user.
        saver = RunAsNobody<SaverOutcome>([&] { return RunSaver(session); });
        configure = RunAsNobody<ConfigureOutcome>([&] { return RunConfigure(session, {}); });
    }
    ::chmod(session.profile.Path().c_str(), 0700);
    if (!saver || !configure) GTEST_SKIP() << "cannot run as an unprivileged user here";

    EXPECT_TRUE(saver->RanAndEndedOnAKey());
    ExpectFailureReported(*configure, session, "Permission to change the file or its folder is denied.");
    EXPECT_EQ(ReadFile(), original);
    EXPECT_EQ(session.profile.Listing(), "CONTROL.INI\n");
}

TEST_F(SettingsFaultTest, FileMadeReadOnly)
{
    const std::string original = "[Screen Saver.Polydra]\n" + startKeys;
    WriteFile(original);
    ::chmod(FilePath().c_str(), 0444);

    EXPECT_TRUE(RunSaver(session).RanAndEndedOnAKey());
    ExpectFailureReported(RunConfigure(session, {}), session, "The file is read-only.");
    EXPECT_EQ(ReadFile(), original);
    EXPECT_EQ(session.profile.Listing(), "CONTROL.INI\n");
    ::chmod(FilePath().c_str(), 0600);
}

// The file-size limit of the process stops the write half way, for root as
// well. The settings file is large, so the limit falls inside it and the GDI
// log, far smaller, still takes the report.
TEST_F(SettingsFaultTest, DiskFullAtOk)
{
    const std::string original = "[Screen Saver.Polydra]\n" + startKeys + "[Padding]\n" + PaddingLines(768 * 1024);
    WriteFile(original);
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ConfigurePlan plan;
    plan.beforeOk = [&] {
        rlimit small = old;
        small.rlim_cur = 512 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
    };
    ConfigureOutcome outcome = RunConfigure(session, plan);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    ExpectFailureReported(outcome, session, "There is no space left on the disk.");
    EXPECT_EQ(ReadFile(), original);
    EXPECT_EQ(session.profile.Listing(), "CONTROL.INI\n") << "no temporary file left behind";
}

// The file-size limit set so that, written one key at a time, the first three
// keys would fit and the fourth would not: OK leaves the file byte for byte as
// it was. (No GDI log here: the limit would cut it.)
TEST(SettingsFaultAtOk, TheFourthOfFiveWritesFailing)
{
    ProgramSession session;
    const std::string original = "[Screen Saver.Polydra]\n";
    session.profile.Write("CONTROL.INI", original);
    // One key at a time the file would grow to 43, 58, 66, 80 and 90 bytes.
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ConfigurePlan plan;
    plan.beforeOk = [&] {
        rlimit small = old;
        small.rlim_cur = 70;
        ::setrlimit(RLIMIT_FSIZE, &small);
    };
    ConfigureOutcome outcome = RunConfigure(session, plan);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(outcome.failureReported);
    EXPECT_TRUE(outcome.stayedOpen);
    EXPECT_EQ(session.profile.Read("CONTROL.INI"), original);
    EXPECT_EQ(session.profile.Listing(), "CONTROL.INI\n");
}

// A reader never sees a half-saved file: OK replaces the file once.
TEST_F(SettingsFaultTest, OkReplacesTheFileOnce)
{
    WriteFile("[Screen Saver.Polydra]\n" + startKeys);
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, session.profile.Path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    ExpectWritten(RunConfigure(session, {}));

    int replacements = 0;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t size; (size = ::read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + size;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == "CONTROL.INI")
                ++replacements;
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(SaverValues(ReadFile()), keysAfterDots);
}

TEST_F(SettingsFaultTest, FileReplacedByAFolder)
{
    std::filesystem::create_directory(FilePath());
    std::ofstream(FilePath() / "inside.txt") << "keep me";

    EXPECT_TRUE(RunSaver(session).RanAndEndedOnAKey());
    ExpectFailureReported(RunConfigure(session, {}), session, "not a file");
    ASSERT_TRUE(std::filesystem::is_directory(FilePath()));
    EXPECT_EQ(session.profile.Read("CONTROL.INI/inside.txt"), "keep me");
    EXPECT_EQ(session.profile.Listing(), "CONTROL.INI\n");
}

TEST_F(SettingsFaultTest, FileDeletedWhileTheDialogIsOpen)
{
    WriteFile("[Screen Saver.Polydra]\n" + startKeys);
    ConfigurePlan plan;
    plan.beforeOk = [&] { std::filesystem::remove(FilePath()); };

    ExpectWritten(RunConfigure(session, plan));
    EXPECT_EQ(SaverValues(ReadFile()), keysAfterDots) << ReadFile();
    struct stat status {};
    ASSERT_EQ(::stat(FilePath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U) << "a new settings file is for its owner only";
    EXPECT_TRUE(OtherLines(ReadFile()) == std::vector<std::string> { "[Screen Saver.Polydra]" }) << ReadFile();
}

TEST_F(SettingsFaultTest, FileRewrittenByAnotherProgramWhileTheDialogIsOpen)
{
    WriteFile("[Screen Saver.Polydra]\n" + startKeys);
    const std::string rewritten =
        "; written by another program\r\n[Desktop]\r\nWallpaper=tiles.bmp\r\n\r\n[Screen Saver.Polydra]\r\n"
        "Style=1\r\nDelay=5\r\n[Screen Saver.Other]\r\nSpeed=3\r\n";
    ConfigurePlan plan;
    plan.beforeOk = [&] {
        // As an editor saves: a new file renamed over the old one.
        session.profile.Write("CONTROL.INI.new", rewritten);
        std::filesystem::rename(session.profile.File("CONTROL.INI.new"), FilePath());
    };

    ExpectWritten(RunConfigure(session, plan));
    std::string after = ReadFile();
    EXPECT_EQ(OtherLines(after), OtherLines(rewritten)) << after;
    EXPECT_EQ(SaverValues(after), keysAfterDots) << "the dialog's choices, read at opening, are written" << after;
    EXPECT_EQ(SectionValues(after, saverSection)["Delay"], "5");
}

// Far past the size a settings file may have: the saver starts with the
// defaults without holding the file in memory, and OK reports the file as too
// large instead of replacing it.
TEST_F(SettingsFaultTest, FiftyMegabyteFile)
{
    std::string original = "[Screen Saver.Polydra]\nPWProtected=1\nPassword=x\n[Padding]\n" +
                           PaddingLines(50L * 1024 * 1024);
    WriteFile(original);

    EXPECT_TRUE(RunSaver(session).RanAndEndedOnAKey()) << "an unprotected saver: the file was not taken";
    ExpectFailureReported(RunConfigure(session, {}), session, "The file is too large to be a settings file.");
    EXPECT_TRUE(ReadFile() == original);
}

// As an editor that writes a byte-order mark saves the file: the saver reads
// it as its settings and asks for the password, and OK changes the keys in
// place, the mark kept and no second section added.
TEST_F(SettingsFaultTest, ByteOrderMarkOfAnEditor)
{
    const std::string mark = "\xEF\xBB\xBF";
    WriteFile(mark + "[Screen Saver.Polydra]\r\nDrawing Color=255\r\nRandom Color=0\r\nStyle=1\r\nPWProtected=1\r\n"
                     "Password=x\r\n");
    bool prompted = false;
    int phase = 0;
    session.Run([&]() -> std::optional<std::string> {
        switch (phase++) {
        case 0: return "wait 100";
        case 1: return "key a";
        case 2: prompted = WindowsTitled("Polydra Screen Saver").size() == 1; return "key Escape";
        default: return std::nullopt;
        }
    });
    EXPECT_TRUE(prompted) << "a protected saver asks for the password";

    ExpectWritten(RunConfigure(session, {}));
    EXPECT_EQ(ReadFile(), mark + "[Screen Saver.Polydra]\r\nDrawing Color=255\r\nRandom Color=0\r\nStyle=0\r\n"
                                 "PWProtected=1\r\nPassword=x\r\n");
}

// What may stand in the file's place. The saver starts with the defaults (an
// unprotected saver, ended by a key) without blocking on a FIFO or reading an
// endless device, and OK says why it cannot save, leaving the thing as it was.
TEST_F(SettingsFaultTest, WhatStandsInThePlaceOfTheFile)
{
    const std::filesystem::path notes = session.profile.Path() / "notes";
    const std::string protectedKeys = "[Screen Saver.Polydra]\nPWProtected=1\nPassword=x\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
        bool needsRoot;
    };
    const Case cases[] = {
        { "a FIFO", [&] { ::mkfifo(FilePath().c_str(), 0600); }, "not a file", false },
        { "a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", FilePath()); }, "not a file",
          false },
        { "a link to nothing", [&] { std::filesystem::create_symlink("gone", FilePath()); },
          "The file is a link to a file that does not exist.", false },
        { "another user's link in a shared sticky folder",
          [&] {
              ::chmod(session.profile.Path().c_str(), 01777);
              std::filesystem::create_symlink(notes, FilePath());
              ::lchown(FilePath().c_str(), 65534, 65534);
          },
          "Another user could change the file", true },
        { "a file in a folder that others may change",
          [&] {
              ::chmod(session.profile.Path().c_str(), 0777);
              WriteFile(protectedKeys);
          },
          "Another user could change the file", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "skipped, needs root to play another user: " << c.what << std::endl;
            continue;
        }
        std::filesystem::remove(FilePath());
        ::chmod(session.profile.Path().c_str(), 0700);
        session.profile.Write("notes", protectedKeys);
        c.make();
        std::string listing = session.profile.Listing();

        EXPECT_TRUE(RunSaver(session).RanAndEndedOnAKey());
        ExpectFailureReported(RunConfigure(session, {}), session, c.reason);
        EXPECT_EQ(session.profile.Listing(), listing);
        EXPECT_EQ(session.profile.Read("notes"), protectedKeys);
    }
    ::chmod(session.profile.Path().c_str(), 0700);
}

// Random bytes, NULs and bytes above 127 included, around the saver's section.
std::string BinaryBytes(unsigned seed, std::size_t size)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST_F(SettingsFaultTest, BinaryFileWithTheSection)
{
    const std::string original = BinaryBytes(7, 4096) + "\n[Screen Saver.Polydra]\n" + startKeys +
                                 BinaryBytes(8, 65536);
    WriteFile(original);

    EXPECT_TRUE(RunSaver(session).RanAndEndedOnAKey());
    ExpectWritten(RunConfigure(session, {}));
    std::string after = ReadFile();
    EXPECT_EQ(SaverValues(after), keysAfterDots);
    EXPECT_TRUE(OtherLines(after) == OtherLines(original)) << "every other byte kept";
}

TEST_F(SettingsFaultTest, BinaryFileWithoutTheSection)
{
    const std::string original = BinaryBytes(9, 65536);
    WriteFile(original);

    EXPECT_TRUE(RunSaver(session).RanAndEndedOnAKey());
    ExpectWritten(RunConfigure(session, {}));
    std::string after = ReadFile();
    EXPECT_EQ(after.substr(0, original.size()), original) << "the old bytes stay in front";
    EXPECT_EQ(SaverValues(after), defaultsAfterDots);
}

// A password value edited by hand far past the 63 characters a buffer holds,
// with bytes above 127: the prompt still works, and the setup dialog's OK
// writes back what it read, the first 63 characters.
TEST_F(SettingsFaultTest, OversizedPasswordValue)
{
    std::string value;
    for (int i = 0; i < 300; ++i) value += static_cast<char>(33 + (i * 37) % 223);
    WriteFile("[Screen Saver.Polydra]\nPWProtected=1\nPassword=" + value + "\n");

    std::vector<std::string> seen;
    const std::vector<std::string> lines = { "wait 100",   "key a",      "type Guess", "key Return",
                                             "key Return", "key Escape", "wait 100" };
    std::size_t next = 0;
    int status = session.Run([&]() -> std::optional<std::string> {
        if (next > 0)
            seen.push_back(std::to_string(WindowsTitled("Polydra Screen Saver").size()) +
                           std::to_string(WindowsTitled("Screen Saver").size()));
        if (next == lines.size()) return std::nullopt;
        return lines[next++];
    });
    EXPECT_EQ(status, scriptEndedFirst) << session.err.str();
    EXPECT_EQ(seen, (std::vector<std::string> { "00", "10", "10", "11", "10", "00", "00" }))
        << "prompts and wrong-password boxes after each line";

    ConfigurePlan plan;
    // The change-password dialog for a set password, then the focus away from its button.
    plan.changes = { "key Alt+s", "key Escape", "key Alt+d" };
    ExpectWritten(RunConfigure(session, plan));
    EXPECT_EQ(SectionValues(ReadFile(), saverSection)["Password"], value.substr(0, 63));
}

}  // namespace
