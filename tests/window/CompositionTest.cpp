// The screen as the composition of the top-level windows, presented only where it changed.

#include <algorithm>

#include "tests/window/WindowFixture.h"

namespace windowtest {
namespace {

using platform::PixelFromColorref;
using platform::Rect;

// Draws into windows, lets the message loop run, and compares what reached the recording backend.
// Drawing changes a window's own surface; Pump then composes the surfaces by z-order into the
// screen and presents the area that differs. Each record in `backend.presents` holds that area,
// the visible windows from the top down and the resulting screen, so a test draws, pumps and reads
// the last record. Without a Pump in between, several changes end up in one present.
class CompositionTest : public WindowFixture {
protected:
    // Coordinates are relative to the window: (5, 7) in a popup at (100, 100) is (105, 107) on the
    // screen. The device context is given back at once, so no drawing is left open when the screen
    // is composed.
    void DrawPixel(HWND window, int x, int y, COLORREF colour)
    {
        HDC dc = GetDC(window);
        SetPixel(dc, x, y, colour);
        ReleaseDC(window, dc);
    }
};

TEST_F(CompositionTest, OnlyWhatChangedIsPresentedAndNothingWhenNothingChanged)
{
    HWND window = Popup(Rect::FromSize(100, 100, 200, 100));
    Pump();
    ASSERT_EQ(backend.presents.size(), 1u);
    EXPECT_EQ(backend.presents[0].changed, Rect::FromSize(100, 100, 200, 100));
    Pump();
    MSG msg {};
    // Looking into an empty queue is another occasion on which a present could happen; with
    // nothing changed, the count must stay at one.
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(backend.presents.size(), 1u);

    DrawPixel(window, 5, 7, RGB(1, 2, 3));
    DrawPixel(window, 9, 8, RGB(1, 2, 3));
    Pump();
    ASSERT_EQ(backend.presents.size(), 2u);
    const PresentRecord& present = backend.presents[1];
    // The box around both pixels, with right and bottom exclusive: (105, 107) and (109, 108) give
    // 105, 107, 110, 109. The window's own record has the same box less its origin at (100, 100).
    EXPECT_EQ(present.changed, (Rect { 105, 107, 110, 109 }));
    ASSERT_EQ(present.windows.size(), 1u);
    EXPECT_EQ(present.windows[0].changed, (Rect { 5, 7, 10, 9 }));
    EXPECT_EQ(present.windows[0].screenRect, Rect::FromSize(100, 100, 200, 100));
    EXPECT_EQ(present.screen.At(105, 107), PixelFromColorref(RGB(1, 2, 3)));
    // This pixel lies inside the changed box but was not drawn, so it must still show the window's
    // background.
    EXPECT_EQ(present.screen.At(106, 107), PixelFromColorref(blue));
}

TEST_F(CompositionTest, WindowsAreComposedInZOrderOverABlackDesktop)
{
    HWND lower = Popup({ 0, 0, 100, 100 }, WS_POPUP | WS_VISIBLE, nullptr, 0, "Red");
    HWND upper = Popup({ 50, 50, 150, 150 });
    Pump();
    // The windows overlap from 50 to 100 in both directions, so (75, 75) tells which one is on
    // top, while (25, 25) belongs to the lower one alone.
    EXPECT_EQ(ScreenPixel(75, 75), PixelFromColorref(blue));
    EXPECT_EQ(ScreenPixel(25, 25), PixelFromColorref(red));
    EXPECT_EQ(ScreenPixel(125, 25), 0u);
    ASSERT_EQ(backend.presents.back().windows.size(), 2u);
    EXPECT_EQ(backend.presents.back().windows[0].surface->At(0, 0), PixelFromColorref(blue));  // top first

    SetActiveWindow(lower);
    Pump();
    // Raising `lower` alters the screen only where `upper` had covered it, so just the overlap is
    // presented.
    EXPECT_EQ(backend.presents.back().changed, (Rect { 50, 50, 100, 100 }));
    EXPECT_EQ(ScreenPixel(75, 75), PixelFromColorref(red));

    ShowWindow(lower, SW_HIDE);
    Pump();
    EXPECT_EQ(ScreenPixel(25, 25), 0u);
    EXPECT_EQ(ScreenPixel(75, 75), PixelFromColorref(blue));
    // A hidden window is left out of the list as well as off the screen.
    EXPECT_EQ(backend.presents.back().windows.size(), 1u);

    // A moved window takes its pixels along and leaves the desktop black.
    SetWindowPos(upper, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(ScreenPixel(75, 75), 0u);
    EXPECT_EQ(ScreenPixel(300, 300), PixelFromColorref(blue));
    // One area spans the old place, 50 to 150, and the new one, 300 to 400, since both changed.
    EXPECT_EQ(backend.presents.back().changed, (Rect { 50, 50, 400, 400 }));
}

// Where one window is the screen and nothing but its pixels set one by one
// changed, they go out as points, with their bounding box as the one area;
// with anything else to show they go out as rectangles.
TEST_F(CompositionTest, PixelsSetOneByOneGoOutAsPointsWhereOneWindowIsTheScreen)
{
    // The switch is set without reference to a window, so it is turned off again at the end to
    // keep it from reaching other tests.
    platform::PointLog::KeepPoints(true);
    HWND saver = Popup(Rect::FromSize(0, 0, 640, 480));
    Pump();
    // `points` is optional: empty means that the present went out as rectangles, which the first
    // one must, as the whole window is new.
    EXPECT_FALSE(backend.presents.back().points) << "the first present";

    DrawPixel(saver, 5, 7, RGB(1, 2, 3));
    DrawPixel(saver, 300, 200, RGB(0, 0, 0));
    Pump();
    EXPECT_EQ(backend.presents.back().points, 2u);
    // From (5, 7) to (300, 200), with one added to the far edges because they are exclusive.
    EXPECT_EQ(backend.presents.back().areas, (std::vector<Rect> { { 5, 7, 301, 201 } }));

    // Checks that the two pixels are covered by the areas while (150, 100), midway between them,
    // is not. One bounding box from (5, 7) to (301, 201) would contain that point, so this holds
    // only if the areas stay separate.
    auto heldApart = [this] {
        const std::vector<Rect>& areas = backend.presents.back().areas;
        auto held = [&areas](platform::Point p) {
            return std::any_of(areas.begin(), areas.end(), [&p](const Rect& r) { return r.Contains(p); });
        };
        return held({ 5, 7 }) && held({ 300, 200 }) && !held({ 150, 100 });
    };
    HWND other = Popup(Rect::FromSize(400, 300, 50, 50));
    // Presents the new window by itself, so that the next present contains nothing but the two
    // pixels.
    Pump();
    DrawPixel(saver, 5, 7, RGB(1, 2, 3));
    DrawPixel(saver, 300, 200, RGB(0, 0, 0));
    Pump();
    EXPECT_FALSE(backend.presents.back().points) << "a second window";
    EXPECT_TRUE(heldApart());

    // No Pump follows the destruction directly: the part it uncovers and the two pixels fall into
    // the same present, which therefore cannot go out as points.
    DestroyWindow(other);
    DrawPixel(saver, 5, 7, RGB(1, 2, 3));
    DrawPixel(saver, 300, 200, RGB(0, 0, 0));
    Pump();
    EXPECT_FALSE(backend.presents.back().points) << "the uncovered part shown";
    EXPECT_TRUE(heldApart());

    // With the uncovered part already presented and one window left, a single pixel is enough to
    // return to points.
    DrawPixel(saver, 9, 9, RGB(1, 2, 3));
    Pump();
    EXPECT_EQ(backend.presents.back().points, 1u);
    platform::PointLog::KeepPoints(false);
}

TEST_F(CompositionTest, APopupOverTheWholeDesktopIsMarkedAsCoveringIt)
{
    // Makes the desktop 20 rows shorter than the screen, so that covering the desktop and covering
    // the screen are different things.
    backend.display.desktop = { 0, 0, 640, 460 };
    // The new desktop size is set before the restart so that the platform starts with it. Stopping
    // also forgets the window classes, hence the registration of "Plain" below.
    platform::StopPlatform();
    platform::StartPlatform(backend);
    RECT desktop {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.bottom, 460);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);

    WNDCLASS windowClass {};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "Plain";
    RegisterClass(&windowClass);
    HWND saver = CreateWindowEx(WS_EX_TOPMOST, "Plain", "ScreenSaver", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    // The last two arguments are width and height; right and bottom can stand in for them because
    // the desktop begins at (0, 0).
    MoveWindow(saver, desktop.left, desktop.top, desktop.right, desktop.bottom, TRUE);
    ShowWindow(saver, SW_SHOWNORMAL);
    HWND dialog = CreateWindowEx(0, "Plain", "Prompt", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, saver,
                                 nullptr, nullptr, nullptr);
    Pump();
    ASSERT_EQ(backend.presents.back().windows.size(), 2u);
    // The dialog comes first in the list: its owner is `saver`, so it lies above it even without
    // WS_EX_TOPMOST.
    const platform::TopLevelView& top = backend.presents.back().windows[0];
    const platform::TopLevelView& bottom = backend.presents.back().windows[1];
    EXPECT_EQ(top.caption, "Prompt");
    EXPECT_FALSE(top.coversDesktop);
    EXPECT_EQ(bottom.caption, "ScreenSaver");
    EXPECT_TRUE(bottom.coversDesktop);
    EXPECT_NE(top.id, bottom.id);
    EXPECT_TRUE(IsWindow(dialog));
}

}  // namespace
}  // namespace windowtest
