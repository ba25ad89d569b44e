// The protected saver as a screen lock on an X display of its own: what
// ordinary programs do to it (hold the keyboard, steal the focus, unmap it,
// come above it, kill it), done by xdotool and lock_attacker, and what the
// user then sees and types.

#include <signal.h>

#include <iostream>
#include <sstream>

#include "settings/PasswordScrambler.h"
#include "tests/desktop/DesktopTest.h"
// After GoogleTest: Xlib's macros would spoil its headers.
#include <X11/Xlib.h>

namespace desktop {
namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t magenta = 0xFF00FF;
constexpr std::uint32_t dialogGrey = 0xC0C0C0;

// The saver is up, locked or started again, well within this on a loaded machine.
constexpr auto waitLimit = 10s;

std::string SaverSettings(bool passwordProtected)
{
    char scrambled[passwordBufferSize] = "secret";
    ScramblePassword(scrambled, scrambled);
    return std::string("[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n") +
           "PWProtected=" + (passwordProtected ? "1" : "0") + "\nPassword=" + scrambled + "\n";
}

// A connection of the test's own that asks the server whether another client
// holds the keyboard and the pointer: it tries to grab them itself.
class GrabCheck {
public:
    explicit GrabCheck(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~GrabCheck()
    {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    GrabCheck(const GrabCheck&) = delete;
    GrabCheck& operator=(const GrabCheck&) = delete;

    bool BothHeldByAnother() { return KeyboardHeldByAnother() && PointerHeldByAnother(); }
    bool KeyboardHeldByAnother()
    {
        int status = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync,
                                   CurrentTime);
        if (status == GrabSuccess) XUngrabKeyboard(display_, CurrentTime);
        XSync(display_, False);
        return status == AlreadyGrabbed || status == GrabFrozen;
    }
    bool PointerHeldByAnother()
    {
        int status = XGrabPointer(display_, DefaultRootWindow(display_), False, 0, GrabModeAsync, GrabModeAsync, None,
                                  None, CurrentTime);
        if (status == GrabSuccess) XUngrabPointer(display_, CurrentTime);
        XSync(display_, False);
        return status == AlreadyGrabbed || status == GrabFrozen;
    }

private:
    Display* display_;
};

// The process ids of a process's children.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::istringstream text(
        ReadFile("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children"));
    std::vector<pid_t> children;
    for (pid_t child = 0; text >> child;) children.push_back(child);
    return children;
}

// Every line on standard error is one of the program's own, not Xlib's report.
void ExpectOnlyOwnLines(const std::string& errorOutput)
{
    std::istringstream lines(errorOutput);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("polydra: ", 0), 0u) << "a line not of the program's own: " << line;
    }
}

class ScreenLock : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grabs_ = std::make_unique<GrabCheck>(Display());
        WriteSettings(SaverSettings(true));
    }

    void TearDown() override
    {
        attackers_.clear();
        DesktopTest::TearDown();
    }

    // Starts the protected saver and waits until it has locked the screen.
    void StartLocked()
    {
        saver_ = StartProgram(POLYDRA_PROGRAM, {});
        ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Locked(); })) << "not locked; " << ErrorOutput();
        ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Probe().Grab().Count(magenta) > 0; })) << "no figure";
    }

    // The saver's window is shown on top, over the whole screen, and the saver holds both grabs.
    bool Locked()
    {
        std::vector<XWindowInfo> shown = Probe().TopLevels();
        if (shown.empty() || shown.back().name != "ScreenSaver") return false;
        const XWindowInfo& top = shown.back();
        if (top.x != 0 || top.y != 0 || top.width != ScreenWidth() || top.height != ScreenHeight()) return false;
        return grabs_->BothHeldByAnother();
    }

    // How long the saver took to be locked again after an attack that began at `start`.
    void WaitUntilLockedAgain(const char* attack, std::chrono::steady_clock::time_point start)
    {
        bool locked = WaitUntil(waitLimit, [&] { return Locked(); });
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_TRUE(locked) << "not locked again after " << attack << ": " << Described() << "; " << ErrorOutput();
        std::cout << "locked again " << took.count() << " ms after " << attack << "\n";
        RecordProperty("relocked_ms", static_cast<int>(took.count()));
    }

    // The shown windows, bottom first, and who holds the grabs.
    std::string Described()
    {
        std::ostringstream text;
        for (const XWindowInfo& window : Probe().TopLevels()) {
            text << '"' << window.name << "\" " << window.width << 'x' << window.height << '+' << window.x << '+'
                 << window.y << ", ";
        }
        text << "keyboard " << (grabs_->KeyboardHeldByAnother() ? "held" : "free") << ", pointer "
             << (grabs_->PointerHeldByAnother() ? "held" : "free");
        return text.str();
    }

    Window SaverWindow()
    {
        std::optional<XWindowInfo> window = Probe().Find("ScreenSaver");
        return window ? window->id : 0;
    }

    // The saver process under the guardian.
    pid_t SaverProcess()
    {
        std::vector<pid_t> children = ChildrenOf(saver_->Id());
        return children.empty() ? 0 : children.front();
    }

    // Starts lock_attacker in that mode and waits until it is ready; its
    // standard output goes to the returned file.
    std::string Attack(const std::string& mode)
    {
        std::string output = (ProfileFolder() / ("attacker-" + mode + ".txt")).string();
        ChildOptions options;
        options.arguments = { LOCK_ATTACKER_PROGRAM, mode };
        options.setEnvironment = { { "DISPLAY", Display() } };
        options.outputFile = output;
        attackers_.push_back(std::make_unique<ChildProcess>());
        EXPECT_EQ(attackers_.back()->Start(options), "");
        EXPECT_TRUE(WaitUntil(waitLimit, [&] { return ReadFile(output).find("ready") != std::string::npos; }))
            << "lock_attacker " << mode << " did not get ready";
        return output;
    }

    // The right password at the prompt that the next key brings.
    void Unlock()
    {
        EXPECT_TRUE(Xdotool({ "key", "a" }));
        ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Probe().Grab().Count(dialogGrey) > 10000; })) << "no prompt";
        EXPECT_TRUE(Xdotool({ "type", "secret" }));
        EXPECT_TRUE(Xdotool({ "key", "Return" }));
    }

    std::unique_ptr<GrabCheck> grabs_;
    std::unique_ptr<ChildProcess> saver_;
    std::vector<std::unique_ptr<ChildProcess>> attackers_;
};

// Another program holds the keyboard when the saver starts: it covers the
// screen only while it tries, then refuses to lock and says so.
TEST_F(ScreenLock, RefusesToLockWhileAnotherProgramHoldsTheKeyboard)
{
    Attack("hold-keyboard");
    saver_ = StartProgram(POLYDRA_PROGRAM, {});
    EXPECT_EQ(saver_->WaitForExit(20s), 1);
    std::string error = ErrorOutput();
    EXPECT_EQ(error, "polydra: cannot grab the keyboard: another program holds it; the screen is not locked\n");
    EXPECT_FALSE(Probe().Find("ScreenSaver")) << "the saver's window stayed";
}

// A program that takes the focus and tries both grabs over and over gets
// neither, nor any of the keys typed meanwhile.
TEST_F(ScreenLock, AProgramStealingTheFocusGetsNoKeyAndNoGrab)
{
    StartLocked();
    std::string report = Attack("steal-focus");
    EXPECT_TRUE(Xdotool({ "type", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz" }));
    attackers_.back()->Signal(SIGTERM);
    EXPECT_EQ(attackers_.back()->WaitForExit(waitLimit), 0);
    EXPECT_EQ(ReadFile(report), "ready\nkeys 0 grabs 0\n");
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(saver_->Running());
}

struct CoverAttack {
    const char* name;
    bool windowManager;  // openbox runs
    std::function<void(class ScreenLockAttacked&)> attack;
};

void PrintTo(const CoverAttack& attack, std::ostream* out)
{
    *out << attack.name;
}

class ScreenLockAttacked : public ScreenLock, public ::testing::WithParamInterface<CoverAttack> {
public:
    void Unmap() { EXPECT_TRUE(Xdotool({ "windowunmap", std::to_string(SaverWindow()) })); }
    void MapAbove(const std::string& mode) { attackerWindow_ = WindowIn(Attack(mode)); }
    void Move() { EXPECT_TRUE(Xdotool({ "windowmove", std::to_string(SaverWindow()), "300", "200" })); }
    void Shrink() { EXPECT_TRUE(Xdotool({ "windowsize", std::to_string(SaverWindow()), "100", "100" })); }
    void Minimize() { EXPECT_TRUE(Xdotool({ "windowminimize", std::to_string(SaverWindow()) })); }
    void Reparent()
    {
        Window saver = SaverWindow();
        MapAbove("map-window");
        ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Locked(); })) << "not on top after the window came";
        EXPECT_TRUE(Xdotool({ "windowreparent", std::to_string(saver), attackerWindow_ }));
    }
    void RaiseAbove()
    {
        MapAbove("map-window");
        ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Locked(); })) << "not on top after the window came";
        EXPECT_TRUE(Xdotool({ "windowraise", attackerWindow_ }));
    }

protected:
    void StartWindowManager()
    {
        ChildOptions options;
        options.arguments = { "openbox" };
        options.setEnvironment = { { "DISPLAY", Display() } };
        windowManager_ = std::make_unique<ChildProcess>();
        ASSERT_EQ(windowManager_->Start(options), "");
        ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Probe().TopLevels().size() > 0 || !windowManager_->Running(); }));
    }

private:
    static std::string WindowIn(const std::string& report)
    {
        std::istringstream text(ReadFile(report));
        std::string word;
        std::string id;
        text >> word >> id;
        return id;
    }

    std::string attackerWindow_;
    std::unique_ptr<ChildProcess> windowManager_;
};

TEST_P(ScreenLockAttacked, IsOnTopAndHoldsTheGrabsAgain)
{
    if (GetParam().windowManager) {
        if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed (Debian package openbox)";
        StartWindowManager();
    }
    StartLocked();
    pid_t before = SaverProcess();
    auto start = std::chrono::steady_clock::now();
    GetParam().attack(*this);
    WaitUntilLockedAgain(GetParam().name, start);
    EXPECT_EQ(SaverProcess(), before) << "the saver itself did not hold: the guardian started another";
    Unlock();
    EXPECT_EQ(saver_->WaitForExit(waitLimit), 0) << ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, ScreenLockAttacked,
    ::testing::Values(
        CoverAttack { "Unmapped", false, [](ScreenLockAttacked& lock) { lock.Unmap(); } },
        CoverAttack { "WindowMappedAbove", false, [](ScreenLockAttacked& lock) { lock.MapAbove("map-window"); } },
        CoverAttack { "WindowRaisedAbove", false, [](ScreenLockAttacked& lock) { lock.RaiseAbove(); } },
        CoverAttack { "PopupAboveUnderAWindowManager", true,
                      [](ScreenLockAttacked& lock) { lock.MapAbove("map-popup"); } },
        CoverAttack { "PutIntoAnotherWindow", false, [](ScreenLockAttacked& lock) { lock.Reparent(); } },
        CoverAttack { "MovedAway", false, [](ScreenLockAttacked& lock) { lock.Move(); } },
        CoverAttack { "Shrunk", false, [](ScreenLockAttacked& lock) { lock.Shrink(); } },
        CoverAttack { "MinimizedUnderAWindowManager", true, [](ScreenLockAttacked& lock) { lock.Minimize(); } },
        CoverAttack { "AskedToClose", true, [](ScreenLockAttacked& lock) { lock.MapAbove("ask-to-close"); } }),
    [](const auto& attack) { return std::string(attack.param.name); });

struct KillAttack {
    const char* name;
    std::function<void(class ScreenLockKilled&)> attack;
};

void PrintTo(const KillAttack& attack, std::ostream* out)
{
    *out << attack.name;
}

class ScreenLockKilled : public ScreenLock, public ::testing::WithParamInterface<KillAttack> {
public:
    void KillNine() { kill(killed_, SIGKILL); }
    void Xdotool(const char* command) { EXPECT_TRUE(ScreenLock::Xdotool({ command, std::to_string(SaverWindow()) })); }

protected:
    pid_t killed_ = 0;
};

// Killing the saver, or its window or its connection, leaves the desktop
// covered: the guardian starts a new saver at once, which asks for the
// password; the right one ends everything with 0. Nothing but the
// program's own lines reaches standard error.
TEST_P(ScreenLockKilled, IsStartedAgainAndTheRightPasswordStillEndsIt)
{
    StartLocked();
    killed_ = SaverProcess();
    ASSERT_NE(killed_, 0) << "no saver process under the guardian";
    auto start = std::chrono::steady_clock::now();
    GetParam().attack(*this);
    ASSERT_TRUE(WaitUntil(waitLimit,
                          [&] {
                              pid_t now = SaverProcess();
                              return now != 0 && now != killed_;
                          }))
        << "no new saver; " << ErrorOutput();
    WaitUntilLockedAgain(GetParam().name, start);
    Unlock();
    EXPECT_EQ(saver_->WaitForExit(waitLimit), 0) << ErrorOutput();
    ExpectOnlyOwnLines(ErrorOutput());
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, ScreenLockKilled,
    ::testing::Values(KillAttack { "KillNine", [](ScreenLockKilled& lock) { lock.KillNine(); } },
                      KillAttack { "WindowKill", [](ScreenLockKilled& lock) { lock.Xdotool("windowkill"); } },
                      KillAttack { "WindowClose", [](ScreenLockKilled& lock) { lock.Xdotool("windowclose"); } }),
    [](const auto& attack) { return std::string(attack.param.name); });

// The server closes a killed saver's connection, and with it the saver
// selection that keeps a second saver away, only when it comes to it: a
// saver that the guardian starts again takes the selection over instead of
// leaving as a second saver does, which would uncover the desktop.
TEST_F(ScreenLock, ASaverStartedAgainTakesOverTheSelectionItFindsHeld)
{
    StartLocked();
    pid_t killed = SaverProcess();
    ASSERT_NE(killed, 0) << "no saver process under the guardian";
    Probe().OwnSelection("_POLYDRA_SAVER");  // as the killed saver's connection still would
    auto start = std::chrono::steady_clock::now();
    kill(killed, SIGKILL);
    ASSERT_TRUE(WaitUntil(waitLimit,
                          [&] {
                              pid_t now = SaverProcess();
                              return now != 0 && now != killed;
                          }))
        << "no new saver; " << ErrorOutput();
    WaitUntilLockedAgain("kill -9 with the selection held", start);
    EXPECT_TRUE(saver_->Running()) << "the guardian ended: " << ErrorOutput();
    Unlock();
    EXPECT_EQ(saver_->WaitForExit(waitLimit), 0) << ErrorOutput();
}

// Every X screen of the display is covered in black; the figure turns on the first.
class ScreenLockOnTwoScreens : public ScreenLock {
protected:
    std::vector<std::string> MoreScreens() const override { return { "640x480" }; }
};

TEST_F(ScreenLockOnTwoScreens, CoversTheSecondScreen)
{
    StartLocked();
    DisplayProbe second(Display() + ".1");
    ASSERT_TRUE(second.Connected());
    ASSERT_TRUE(WaitUntil(waitLimit, [&] {
        std::vector<XWindowInfo> shown = second.TopLevels();
        return !shown.empty() && shown.back().width == 640 && shown.back().height == 480;
    })) << "no window over the second screen";
    ScreenImage screen = second.Grab();
    EXPECT_EQ(screen.Count(black), screen.pixels.size()) << "the second screen is not all black";
    saver_->Signal(SIGTERM);
    EXPECT_EQ(saver_->WaitForExit(waitLimit), 0);
}

// The unprotected saver stays light: one process, no window on the second
// screen, and the first key ends it.
TEST_F(ScreenLockOnTwoScreens, UnprotectedSaverIsOneProcessOnTheFirstScreen)
{
    WriteSettings(SaverSettings(false));
    saver_ = StartProgram(POLYDRA_PROGRAM, {});
    ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Probe().Grab().Count(magenta) > 0; })) << ErrorOutput();
    EXPECT_EQ(ChildrenOf(saver_->Id()), std::vector<pid_t> {});
    DisplayProbe second(Display() + ".1");
    EXPECT_EQ(second.TopLevels().size(), 0u);
    EXPECT_TRUE(Xdotool({ "key", "a" }));
    EXPECT_EQ(saver_->WaitForExit(waitLimit), 0);
}

// With no guardian to start it again, an unprotected saver whose window or
// connection is taken ends with status 1 and one line of its own.
class SaverDestroyedFromOutside : public DesktopTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaverDestroyedFromOutside, EndsWithOneLineAndStatusOne)
{
    WriteSettings(SaverSettings(false));
    std::unique_ptr<ChildProcess> saver = StartProgram(POLYDRA_PROGRAM, {});
    ASSERT_TRUE(WaitUntil(waitLimit, [&] { return Probe().Grab().Count(magenta) > 0; })) << ErrorOutput();
    std::optional<XWindowInfo> window = Probe().Find("ScreenSaver");
    ASSERT_TRUE(window);
    EXPECT_TRUE(Xdotool({ GetParam(), std::to_string(window->id) }));
    EXPECT_EQ(saver->WaitForExit(waitLimit), 1);
    std::string error = ErrorOutput();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    ExpectOnlyOwnLines(error);
}

INSTANTIATE_TEST_SUITE_P(Commands, SaverDestroyedFromOutside, ::testing::Values("windowkill", "windowclose"));

// The X server's refusal of a window that does not exist is said in one line of the program's own.
TEST_F(SaverDestroyedFromOutside, WindowIdOfNoWindowEndsWithOneLineAndStatusOne)
{
    std::unique_ptr<ChildProcess> hack = StartProgram(POLYDRA_PROGRAM, { "-window-id", "0x12345" });
    EXPECT_EQ(hack->WaitForExit(waitLimit), 1);
    std::string error = ErrorOutput();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    ExpectOnlyOwnLines(error);
    EXPECT_NE(error.find("0x12345"), std::string::npos) << error;
}

}  // namespace
}  // namespace desktop
