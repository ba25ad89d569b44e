// The protected saver on a Wayland compositor that offers the session-lock
// protocol (the tests' own LockCompositor): it locks the session, tells the
// guardian, shows the figure on the first output and black on the other,
// takes keys for its password prompt and unlocks only for the right
// password; a compositor that refuses the lock, or offers none, is answered
// with one line and status 1.

#include <linux/input-event-codes.h>
#include <signal.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "settings/PasswordScrambler.h"
#include "tests/desktop/ChildProcess.h"
#include "tests/wayland/LockCompositor.h"
#include "tests/wayland/WaylandTestSupport.h"

namespace {

using namespace std::chrono_literals;
using desktop::ChildProcess;
using lockcompositor::CompositorOptions;
using lockcompositor::LockAnswer;
using lockcompositor::LockCompositor;
using lockcompositor::LockRecord;
using lockcompositor::Picture;

constexpr std::uint32_t magenta = 0xFF00FF;
constexpr std::uint32_t dialogGrey = 0xC0C0C0;
constexpr std::size_t promptGrey = 10000;  // grey pixels at least, with the prompt up
// The program's arrow pointer.
constexpr int arrowWidth = 32;
constexpr int arrowHeight = 32;

class SessionLock : public ::testing::Test {
protected:
    virtual CompositorOptions Options() const { return {}; }

    void SetUp() override
    {
        folder_ = waylandtest::MakePrivateFolder();
        ASSERT_FALSE(folder_.empty());
        ASSERT_EQ(compositor_.Start(folder_.string(), Options()), "");
        waylandtest::WriteSaverSettings(folder_, true);
    }

    void TearDown() override
    {
        saver_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void StartSaver(const std::map<std::string, std::string>& environment = {},
                    const std::vector<std::string>& arguments = {})
    {
        saver_ = waylandtest::StartSaver(folder_, compositor_.SocketName(), environment, arguments);
    }

    // Starts the protected saver and waits until the session is locked and
    // both outputs show their first pictures.
    void StartLocked(const std::vector<std::string>& arguments = {})
    {
        StartSaver({}, arguments);
        ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().locksGranted == 1; }))
            << "not locked; " << ErrorOutput();
        ASSERT_TRUE(waylandtest::WaitUntil([&] {
            return compositor_.OutputPicture(0).Count(magenta) > 0 && compositor_.OutputPicture(1).width > 0;
        })) << "no figure on the first output, or nothing on the second; "
            << ErrorOutput();
    }

    void OpenPrompt()
    {
        compositor_.Tap(KEY_A);
        ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(0).Count(dialogGrey) > promptGrey; }))
            << "no prompt";
    }

    std::string ErrorOutput() const { return desktop::ReadFile(waylandtest::ErrorFile(folder_)); }

    std::filesystem::path folder_;
    LockCompositor compositor_;
    std::unique_ptr<ChildProcess> saver_;
};

TEST_F(SessionLock, ShowsTheFigureOnTheFirstOutputAndBlackOnTheOther)
{
    StartLocked();
    Picture first = compositor_.OutputPicture(0);
    Picture second = compositor_.OutputPicture(1);
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 480);
    EXPECT_EQ(second.width, 320);
    EXPECT_EQ(second.height, 240);
    EXPECT_EQ(second.NonBlack(), 0u);
    EXPECT_TRUE(compositor_.Record().sessionLocked);
}

// With -pixel-size 2 every pixel of the screen is a 2 x 2 block on the
// output, also after ticks that damaged only what they changed.
TEST_F(SessionLock, ThePixelSizeShowsEachPixelAsABlock)
{
    StartLocked({ "-pixel-size", "2" });
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().damagedPixels.size() >= 10; }));
    Picture first = compositor_.OutputPicture(0);
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 480);
    auto at = [&](int x, int y) {
        return first.pixels[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
    };
    int unlike = 0;
    for (int y = 0; y < 480; y += 2) {
        for (int x = 0; x < 640; x += 2) {
            if (at(x + 1, y) != at(x, y) || at(x, y + 1) != at(x, y) || at(x + 1, y + 1) != at(x, y)) ++unlike;
        }
    }
    EXPECT_EQ(unlike, 0) << "blocks of 2 x 2 with pixels of more than one colour";
    EXPECT_GT(first.Count(magenta), 0u);
    compositor_.MovePointer(0, 100, 100);
    OpenPrompt();
    EXPECT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().cursorWidth == 2 * arrowWidth; }))
        << "the arrow is " << compositor_.Record().cursorWidth << " wide";
    EXPECT_EQ(compositor_.Record().cursorHeight, 2 * arrowHeight);
    compositor_.Type("secret\r");
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0) << ErrorOutput();
}

// A compositor that keeps the committed buffer until the next commit, and
// repaints from it: the saver draws into its buffers in turn, and each one
// it commits holds the whole screen, not only what that commit damaged.
class SessionLockOnAHoldingCompositor : public SessionLock {
protected:
    CompositorOptions Options() const override
    {
        CompositorOptions options;
        options.holdBuffers = true;
        return options;
    }
};

TEST_F(SessionLockOnAHoldingCompositor, EveryCommittedBufferHoldsTheWholeScreen)
{
    StartLocked();
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().damagedPixels.size() >= 30; }));
    OpenPrompt();
    LockRecord record = compositor_.Record();
    EXPECT_GE(record.buffersUsed, 2);
    EXPECT_EQ(record.staleCommits, 0) << "of " << record.damagedPixels.size() << " commits";
    compositor_.Type("secret\r");
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0) << ErrorOutput();
}

// An output that comes while the session is locked is covered too.
TEST_F(SessionLock, AnOutputThatComesLaterIsCoveredInBlack)
{
    StartLocked();
    compositor_.AddOutput({ 200, 100 });
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(2).width > 0; }))
        << "nothing on the new output";
    Picture added = compositor_.OutputPicture(2);
    EXPECT_EQ(added.width, 200);
    EXPECT_EQ(added.height, 100);
    EXPECT_EQ(added.NonBlack(), 0u);
    EXPECT_GT(compositor_.OutputPicture(0).Count(magenta), 0u);
}

// The first output unplugged: the next one shows the screen, at its own
// size, and the prompt opens centred on it.
class SessionLockOnASmallFirstOutput : public SessionLock {
protected:
    CompositorOptions Options() const override
    {
        CompositorOptions options;
        options.outputs = { { 320, 240 }, { 640, 480 } };
        return options;
    }
};

TEST_F(SessionLockOnASmallFirstOutput, TheScreenMovesToTheNextOutputWhenTheFirstGoes)
{
    StartLocked();
    compositor_.RemoveOutput(0);
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(1).Count(magenta) > 0; }))
        << "nothing of the screen on the output left; " << ErrorOutput();
    compositor_.Tap(KEY_A);
    Picture left;
    EXPECT_TRUE(waylandtest::WaitUntil([&] {
        left = compositor_.OutputPicture(1);
        auto [x, y] = left.Centre(dialogGrey);
        return left.Count(dialogGrey) > promptGrey && std::abs(x - 320) < 40 && std::abs(y - 240) < 40;
    })) << "no prompt centred on the output left; the grey is about "
        << left.Centre(dialogGrey).first << ", " << left.Centre(dialogGrey).second;
    EXPECT_EQ(left.width, 640);
    EXPECT_EQ(left.height, 480);
    EXPECT_TRUE(saver_->Running());
}

// After the first pictures (the screen composed, the saver's window
// painted) a tick damages only what it changed, not the whole output.
TEST_F(SessionLock, EachTickDamagesOnlyWhatItChanged)
{
    StartLocked();
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().damagedPixels.size() >= 20; }));
    std::vector<long> damaged = compositor_.Record().damagedPixels;
    long whole = 640L * 480L;
    EXPECT_EQ(damaged.front(), whole);
    std::ostringstream all;
    for (long pixels : damaged) all << pixels << ' ';
    for (std::size_t i = 2; i < damaged.size(); ++i) {
        EXPECT_LT(damaged[i], whole) << "commit " << i << " of: " << all.str();
    }
}

// The pointer over the lock is hidden; moving it, on the other output too,
// brings the prompt, and with it the arrow.
TEST_F(SessionLock, ThePointerIsHiddenAndItsMovesBringThePrompt)
{
    StartLocked();
    compositor_.MovePointer(1, 10, 10);
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().cursorsSet > 0; })) << "no cursor set";
    EXPECT_TRUE(compositor_.Record().cursorHidden);
    for (int step = 1; step <= 10; ++step) compositor_.MovePointer(1, 10 + step * 20, 10 + step * 15);
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(0).Count(dialogGrey) > promptGrey; }))
        << "no prompt";
    EXPECT_TRUE(waylandtest::WaitUntil([&] { return !compositor_.Record().cursorHidden; })) << "no arrow";
    LockRecord record = compositor_.Record();
    EXPECT_EQ(record.cursorWidth, arrowWidth);
    EXPECT_EQ(record.cursorHeight, arrowHeight);
}

TEST_F(SessionLock, AClickBringsThePrompt)
{
    StartLocked();
    compositor_.MovePointer(0, 100, 100);
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().cursorsSet > 0; }))
        << "the pointer never came";
    compositor_.Click(BTN_LEFT);
    EXPECT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(0).Count(dialogGrey) > promptGrey; }))
        << "no prompt";
}

TEST_F(SessionLock, TheRightPasswordUnlocksAndEndsWithZero)
{
    StartLocked();
    OpenPrompt();
    compositor_.Type("secret\r");
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0) << ErrorOutput();
    LockRecord record = compositor_.Record();
    EXPECT_EQ(record.unlocks, 1);
    EXPECT_FALSE(record.sessionLocked);
    EXPECT_EQ(record.protocolErrors, 0);
    EXPECT_EQ(ErrorOutput(), "");
}

// A wrong password is answered by the message box, the session stays
// locked, and the right one still unlocks it.
TEST_F(SessionLock, AWrongPasswordKeepsTheSessionLocked)
{
    StartLocked();
    OpenPrompt();
    std::size_t promptOnly = compositor_.OutputPicture(0).Count(dialogGrey);
    compositor_.Type("secreT\r");
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(0).Count(dialogGrey) > promptOnly; }))
        << "no message box";
    EXPECT_TRUE(saver_->Running());
    LockRecord record = compositor_.Record();
    EXPECT_EQ(record.unlocks, 0);
    EXPECT_TRUE(record.sessionLocked);

    compositor_.Type("\r");  // the message box's OK
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(0).Count(dialogGrey) <= promptOnly; }))
        << "the message box stayed";
    for (int i = 0; i < 6; ++i) compositor_.Tap(KEY_BACKSPACE);
    compositor_.Type("secret\r");
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0) << ErrorOutput();
    EXPECT_EQ(compositor_.Record().unlocks, 1);
}

// The saver gone while the session is locked, killed or cut off by the
// compositor: the session stays locked, and the guardian starts a new saver,
// which locks again and takes the password. A saver that ends with status 1
// is started again only when it had told the guardian that it was locked.
struct SaverLoss {
    const char* name;
    std::function<void(LockCompositor&, pid_t saver)> cause;
    const char* line;
};

class SessionLockLost : public SessionLock, public ::testing::WithParamInterface<SaverLoss> {};

TEST_P(SessionLockLost, TheSaverIsStartedAgainAndLocksAgain)
{
    StartLocked();
    std::vector<pid_t> children = waylandtest::ChildrenOf(saver_->Id());
    ASSERT_EQ(children.size(), 1u) << "no saver under the guardian";
    GetParam().cause(compositor_, children.front());
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.Record().locksGranted == 2; }))
        << "not locked again; " << ErrorOutput();
    EXPECT_TRUE(compositor_.Record().sessionLocked);
    EXPECT_EQ(compositor_.Record().unlocks, 0);
    ASSERT_TRUE(waylandtest::WaitUntil([&] { return compositor_.OutputPicture(0).Count(magenta) > 0; }));
    OpenPrompt();
    compositor_.Type("secret\r");
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0) << ErrorOutput();
    EXPECT_EQ(compositor_.Record().unlocks, 1);
    EXPECT_EQ(ErrorOutput(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    , SessionLockLost,
    ::testing::Values(SaverLoss { "Killed", [](LockCompositor&, pid_t saver) { kill(saver, SIGKILL); },
                                  "polydra: the saver was ended by signal 9; starting it again\n" },
                      SaverLoss { "CutOff",
                                  [](LockCompositor& compositor, pid_t) { compositor.DisconnectLockClient(); },
                                  "polydra: lost the connection to the Wayland compositor\n"
                                  "polydra: the saver ended with status 1; starting it again\n" }),
    [](const ::testing::TestParamInfo<SaverLoss>& loss) { return std::string(loss.param.name); });

// The end of the session (SIGTERM to the guardian) ends the saver with 0,
// and so unlocks: nobody would be left to unlock it.
TEST_F(SessionLock, TheEndOfTheSessionUnlocksAndEndsWithZero)
{
    StartLocked();
    saver_->Signal(SIGTERM);
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0) << ErrorOutput();
    EXPECT_EQ(compositor_.Record().unlocks, 1);
    EXPECT_FALSE(compositor_.Record().sessionLocked);
}

// A compositor that ends the lock itself (it has a way of its own to
// unlock): the saver answers with the unlock and ends with 0.
TEST_F(SessionLock, TheDesktopEndingTheLockEndsTheSaverWithZero)
{
    StartLocked();
    compositor_.FinishLock();
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 0) << ErrorOutput();
    LockRecord record = compositor_.Record();
    EXPECT_EQ(record.unlocks, 1);
    EXPECT_EQ(record.protocolErrors, 0);
    EXPECT_EQ(record.locksGranted, 1) << "started again";
}

// A compositor that refuses the lock, or offers no session lock at all:
// one line and status 1, and nothing shown.
struct Refusal {
    const char* name;
    LockAnswer answer;
    std::map<std::string, std::string> environment;
    const char* line;
};

class SessionLockRefused : public SessionLock, public ::testing::WithParamInterface<Refusal> {
protected:
    CompositorOptions Options() const override
    {
        CompositorOptions options;
        options.lockAnswer = GetParam().answer;
        return options;
    }
};

TEST_P(SessionLockRefused, EndsWithOneLineAndStatusOne)
{
    StartSaver(GetParam().environment);
    EXPECT_EQ(saver_->WaitForExit(waylandtest::endLimit), 1);
    EXPECT_EQ(ErrorOutput(), GetParam().line);
    LockRecord record = compositor_.Record();
    EXPECT_EQ(record.locksGranted, 0);
    EXPECT_EQ(compositor_.OutputPicture(0).width, 0) << "a lock surface was shown";
    if (GetParam().answer == LockAnswer::NoGlobal) {
        EXPECT_EQ(record.surfacesMade, 0) << "a window was made";
    }
}

const char* const cannotLock =
    "polydra: this desktop cannot be locked by polydra; use the desktop's own screen locker\n";

INSTANTIATE_TEST_SUITE_P(
    , SessionLockRefused,
    ::testing::Values(
        Refusal { "LockRefused", LockAnswer::Refuse, {}, "polydra: the desktop refused to lock the screen\n" },
        Refusal { "NoSessionLock", LockAnswer::NoGlobal, {}, cannotLock },
        // X grabs under XWayland would lock nothing: the driver SDL is told to take changes nothing.
        Refusal { "NoSessionLockWithX11Chosen",
                  LockAnswer::NoGlobal,
                  { { "SDL_VIDEODRIVER", "x11" }, { "DISPLAY", ":99" } },
                  cannotLock }),
    [](const ::testing::TestParamInfo<Refusal>& refusal) { return std::string(refusal.param.name); });

}  // namespace
