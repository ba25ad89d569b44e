// Platform start-up: the backend, the clock, the program's start-up data.

#include "platform/base/TimeOfDay.h"
#include "platform/win/Random.h"
#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

// Uses the plain fixture, so the platform is already started on `backend` when a test body begins,
// and TearDown stops it afterwards.
class PlatformTest : public WindowFixture {};

TEST_F(PlatformTest, TheTimeOfDayComesFromTheBackendWhileThePlatformRuns)
{
    EXPECT_EQ(platform::ActiveBackend(), &backend);
    backend.timeOfDay = { 13, 45, 30, 25 };
    platform::TimeOfDay now = platform::CurrentTimeOfDay();
    EXPECT_EQ(now.hours, 13);
    EXPECT_EQ(now.minutes, 45);
    EXPECT_EQ(now.seconds, 30);
    EXPECT_EQ(now.hundredths, 25);

    // The seed is a global that outlives this test, so it is put back once the check is done.
    std::uint32_t saved = randomState;
    SeedRandomFromClock();
    // The time is packed a byte per field: seconds and hundredths in the high word, 30 * 256 + 25
    // = 7705, and hours and minutes in the low word, 13 * 256 + 45 = 3373.
    EXPECT_EQ(randomState, 7705u * 65536u + 3373u);
    randomState = saved;

    const platform::TimeOfDaySource* running = &platform::CurrentTimeOfDaySource();
    platform::StopPlatform();
    // `running` is compared by address and not read through, since its source belongs to the
    // platform that has just stopped.
    EXPECT_NE(&platform::CurrentTimeOfDaySource(), running);
    // Started again so that the StopPlatform call in TearDown has a running platform to stop.
    platform::StartPlatform(backend);
}

TEST_F(PlatformTest, StartupDataAndTheProgramInstance)
{
    platform::SetProgramStartup("/c /s", SW_SHOW);
    EXPECT_STREQ(GetCommandLine(), "/c /s");
    EXPECT_EQ(GetStartupShowCommand(), SW_SHOW);
    // A second call replaces both values, so nothing of "/c /s" or SW_SHOW may remain.
    platform::SetProgramStartup("", SW_SHOWNORMAL);
    EXPECT_STREQ(GetCommandLine(), "");
    EXPECT_EQ(GetStartupShowCommand(), SW_SHOWNORMAL);

    EXPECT_TRUE(InitTask());
    EXPECT_NE(GetProgramInstance(), nullptr);
    EXPECT_EQ(GetProgramInstance(), GetProgramInstance());
}

TEST_F(PlatformTest, TheDesktopWindowSpansTheScreen)
{
    HWND desktop = GetDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(IsWindow(desktop));
    RECT rect {};
    GetWindowRect(desktop, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    // The desktop is a real window to IsWindow, yet a program can neither destroy nor hide it.
    EXPECT_FALSE(DestroyWindow(desktop));
    EXPECT_FALSE(ShowWindow(desktop, SW_HIDE));
}

}  // namespace
}  // namespace windowtest
