// The order and the filters of message retrieval, and waiting.

#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

class QueueTest : public WindowFixture {
protected:
    // Takes one message without dispatching it and returns its number, or WM_NULL when none
    // matches. A range of 0 to 0 means no range filter. As nothing is dispatched, a WM_PAINT taken
    // here leaves its window still invalid.
    UINT Next(HWND window = nullptr, UINT first = 0, UINT last = 0, UINT flags = PM_REMOVE)
    {
        MSG msg {};
        return PeekMessage(&msg, window, first, last, flags) ? msg.message : WM_NULL;
    }
};

TEST_F(QueueTest, PostedMessagesComeBeforeInputThenQuitThenPaint)
{
    HWND window = Popup({ 0, 0, 100, 100 });
    // Drains what creating the window left behind, so the order below concerns just the messages
    // this test makes.
    Pump();
    InvalidateRect(window, nullptr, FALSE);
    backend.Queue(KeyDown('A', 'a'));
    PostMessage(window, WM_USER, 0, 0);
    // Posted between the two WM_USER messages, yet it must come after both and after the key. The
    // exit code travels in wParam.
    PostQuitMessage(5);
    PostMessage(window, WM_USER + 1, 0, 0);

    EXPECT_EQ(Next(), WM_USER);
    EXPECT_EQ(Next(), WM_USER + 1);
    EXPECT_EQ(Next(), WM_KEYDOWN);
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, WPARAM { 5 });
    // The window was invalidated before anything else was queued, but painting still comes last.
    EXPECT_EQ(Next(), WM_PAINT);
}

TEST_F(QueueTest, NoRemoveLeavesTheMessageAndFiltersPickByWindowAndRange)
{
    HWND a = Popup({ 0, 0, 100, 100 });
    HWND b = Popup({ 0, 0, 100, 100 });
    Pump();
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER + 5, 0, 0);
    PostMessage(nullptr, WM_USER + 9, 0, 0);

    EXPECT_EQ(Next(nullptr, 0, 0, PM_NOREMOVE), WM_USER);
    EXPECT_EQ(Next(nullptr, 0, 0, PM_NOREMOVE), WM_USER);
    // The window filter passes over the message for `a` and the one posted to no window.
    EXPECT_EQ(Next(b), WM_USER + 5);
    EXPECT_EQ(Next(b), WM_NULL);
    // The range filter skips the older WM_USER still waiting for `a`, which is then the last
    // message left.
    EXPECT_EQ(Next(nullptr, WM_USER + 9, WM_USER + 20), WM_USER + 9);
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_EQ(Next(), WM_NULL);
}

TEST_F(QueueTest, ADestroyedWindowsMessagesAreDropped)
{
    HWND gone = Popup({ 0, 0, 100, 100 });
    HWND stays = Popup({ 0, 0, 100, 100 });
    Pump();
    PostMessage(gone, WM_USER, 0, 0);
    PostMessage(stays, WM_USER + 1, 0, 0);
    // Destroyed while its message is still queued; the message for the other window must survive.
    DestroyWindow(gone);
    EXPECT_EQ(Next(), WM_USER + 1);
    EXPECT_EQ(Next(), WM_NULL);
}

TEST_F(QueueTest, WaitingPresentsFirstAndWakesForInputOrTheNextTimer)
{
    HWND window = Popup({ 0, 0, 100, 100 });
    // Due at 70 ms of the backend's virtual time, so the test itself does not really wait.
    backend.QueueAt(70, KeyDown('A', 'a'));
    MSG msg {};
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));  // the first paint, at once
    EXPECT_EQ(msg.message, UINT { WM_PAINT });
    DispatchMessage(&msg);
    // A message was ready, so GetMessage returned without waiting and had no cause to present.
    EXPECT_EQ(backend.presents.size(), 0u);

    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT { WM_KEYDOWN });
    // With nothing ready, the wait moved the clock straight to the key's due time.
    EXPECT_EQ(backend.NowMs(), 70u);
    EXPECT_EQ(backend.presents.size(), 1u);  // presented before it waited

    SetTimer(window, 1, 30, nullptr);
    EXPECT_TRUE(WaitMessage());
    // The timer was set at 70 ms with a period of 30 ms, so it is due at 100.
    EXPECT_EQ(backend.NowMs(), 100u);
    EXPECT_EQ(Next(), WM_TIMER);
    EXPECT_EQ(backend.presents.size(), 1u);  // nothing changed since
}

TEST_F(QueueTest, EachTicksDrawingIsPresentedBeforeTheNextWait)
{
    HWND window = Popup({ 0, 0, 100, 100 });
    int tick = 0;
    Log().SetHandler([&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_TIMER) return std::nullopt;
        HDC dc = GetDC(w);
        // Each tick changes a single pixel, one further right than the last, which gives each
        // presentation a changed area of its own.
        SetPixel(dc, tick, 0, RGB(255, 255, 255));
        ReleaseDC(w, dc);
        ++tick;
        return 0;
    });
    SetTimer(window, 1, 50, nullptr);
    // Ticks fall at 50, 100, 150, 200 and 250 ms. The one at the end time still arrives, and its
    // drawing is still presented.
    backend.endMs = 250;
    RunToQuit();
    ASSERT_EQ(tick, 5);
    ASSERT_EQ(backend.presents.size(), 6u);  // the first showing, then one per tick
    for (int i = 1; i <= 5; ++i) {
        // Tick 0 draws x = 0, so presentation 1 has the changed area { 0, 0, 1, 1 }. Index 0 is
        // the first showing and is skipped.
        EXPECT_EQ(backend.presents[static_cast<std::size_t>(i)].changed, (platform::Rect { i - 1, 0, i, 1 }));
    }
}

}  // namespace
}  // namespace windowtest
