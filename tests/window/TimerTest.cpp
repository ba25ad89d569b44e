// Timers on virtual time: due times, one pending WM_TIMER per timer, killing.

#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

// Runs timers on the backend's virtual clock, which is why the tests can demand exact times with
// no tolerance.
class TimerTest : public WindowFixture {
protected:
    // Runs the message loop until the backend ends the session at `endMs`.
    void RunUntil(std::uint64_t endMs)
    {
        backend.endMs = endMs;
        RunToQuit();
    }
};

TEST_F(TimerTest, FiftyMillisecondsGiveExactlyTwentyTimerMessagesInOneSecond)
{
    HWND window = Popup({ 0, 0, 50, 50 });
    std::vector<std::uint64_t> times;
    Log().SetHandler([&](HWND, UINT message, WPARAM id, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            EXPECT_EQ(id, WPARAM { 1 });
            times.push_back(backend.NowMs());
        }
        return std::nullopt;
    });
    EXPECT_EQ(SetTimer(window, 1, 50, nullptr), 1u);
    RunUntil(1000);
    ASSERT_EQ(times.size(), 20u);
    // The times run 50, 100 and so on to 1000. The twentieth falls on the end time itself and
    // still counts.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], 50 * (i + 1));
}

TEST_F(TimerTest, ASlowHandlerNeverFindsASecondTimerMessageQueued)
{
    HWND window = Popup({ 0, 0, 50, 50 });
    std::vector<std::uint64_t> times;
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_TIMER) return std::nullopt;
        times.push_back(backend.NowMs());
        // Makes the handler slow by moving the clock on while it runs: entered at 50, it continues
        // at 250, when 100, 150, 200 and 250 have all passed.
        backend.Advance(200);
        MSG msg {};
        // Overdue by several periods, the timer has one message waiting, not four.
        EXPECT_TRUE(PeekMessage(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE));
        EXPECT_FALSE(PeekMessage(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE));
        return 0;
    });
    SetTimer(window, 1, 50, nullptr);
    RunUntil(1000);
    // Each firing sets the next due time a period after it was taken.
    std::vector<std::uint64_t> expected { 50, 300, 550, 800 };
    // The nested PeekMessage takes the overdue message at 250, so the next is due at 300. The same
    // steps give 550 and 800; the last handler takes one at 1000, and 1050 is past the end. The
    // nested messages are not dispatched and so add no times.
    EXPECT_EQ(times, expected);
}

TEST_F(TimerTest, KillTimerStopsTheMessagesAndSetTimerReplacesTheSameId)
{
    HWND window = Popup({ 0, 0, 50, 50 });
    int ticks = 0;
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The count goes up just for WM_TIMER, because the right side of && is skipped for other
        // messages. The third tick, at 300 ms, kills the timer from inside its own handler.
        if (message == WM_TIMER && ++ticks == 3) {
            EXPECT_TRUE(KillTimer(w, 1));
        }
        return std::nullopt;
    });
    SetTimer(window, 1, 500, nullptr);
    EXPECT_EQ(SetTimer(window, 1, 100, nullptr), 1u);  // replaces: one timer of 100 ms
    RunUntil(2000);
    EXPECT_EQ(ticks, 3);
    // The handler has already killed it. A leftover 500 ms timer would have raised `ticks` above 3
    // or made this succeed.
    EXPECT_FALSE(KillTimer(window, 1));
    // The session still runs to its end time with no timer left to wake it.
    EXPECT_EQ(backend.NowMs(), 2000u);
}

TEST_F(TimerTest, TimersOfTwoWindowsAndADestroyedWindowsTimersGo)
{
    HWND fast = Popup({ 0, 0, 50, 50 });
    HWND slow = Popup({ 0, 0, 50, 50 });
    SetTimer(fast, 1, 100, nullptr);
    SetTimer(slow, 2, 300, nullptr);
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Both timers are due at 600. `fast` must get its message first, or its count would be 5;
        // after that its timer goes with the window.
        if (message == WM_TIMER && w == slow && backend.NowMs() == 600) DestroyWindow(fast);
        return std::nullopt;
    });
    RunUntil(1000);
    EXPECT_EQ(Log().Count(fast, WM_TIMER), 6);  // 100 to 600
    EXPECT_EQ(Log().Count(slow, WM_TIMER), 3);  // 300, 600, 900
}

TEST_F(TimerTest, TimerMessagesComeOnlyWhenNothingElseWaits)
{
    HWND window = Popup({ 0, 0, 50, 50 });
    Pump();
    SetTimer(window, 1, 10, nullptr);
    // Makes the timer due before the other two messages exist, so its later place comes from
    // priority and not from age.
    backend.Advance(10);
    PostMessage(window, WM_USER, 0, 0);
    InvalidateRect(window, nullptr, FALSE);
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    // Dispatching validates the window; otherwise WM_PAINT would stay pending ahead of the timer.
    DispatchMessage(&msg);
    // Looking without removing must neither use up the timer message nor produce a second one, so
    // one removal empties the queue.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
}  // namespace windowtest
