// The demo program: the square moves one step per tick at the period from the
// command line, the previous square is erased, and a key ends the program.

#include <gtest/gtest.h>

#include "platform/win/WinApi.h"
#include "tests/framework/PlatformSession.h"
#include "tests/framework/demo/DemoProgram.h"
#include "tests/support/GdiProbe.h"

namespace {

struct DemoCase {
    const char* commandLine;
    unsigned waitMs;
    int expectedLeft;  // where the square stands after the wait
};

// The session member is built before the test body and destroyed after it, so the platform is
// running throughout DemoProgramMain.
class DemoProgram : public ::testing::TestWithParam<DemoCase> {
protected:
    fwtest::PlatformSession session;
};

COLORREF PixelOf(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

TEST_P(DemoProgram, MovesItsSquareOnTheTimerAndEndsOnAKey)
{
    const DemoCase& c = GetParam();
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF white = RGB(255, 255, 255);
    COLORREF atSquare = 0;
    COLORREF atSquareEnd = 0;
    COLORREF beforeSquare = 0;
    COLORREF afterSquare = 0;
    // The whole script is queued first, because DemoProgramMain does not return until the window
    // has closed.
    session.display.ThenWait(c.waitMs);
    session.display.Then([&] {
        // The window is looked up inside the action, since it does not exist yet when the script
        // is written.
        HWND demo = GetActiveWindow();
        const int top = 40;
        atSquare = PixelOf(demo, c.expectedLeft, top);
        atSquareEnd = PixelOf(demo, c.expectedLeft + 19, top + 19);
        // With the square at 16, the step before it covered 12 to 31, so pixel 15 would still be
        // blue if the old square had not been erased.
        beforeSquare = PixelOf(demo, c.expectedLeft - 1, top);
        afterSquare = PixelOf(demo, c.expectedLeft + 20, top);
    });
    session.display.ThenKey('Q');

    EXPECT_EQ(DemoProgramMain(c.commandLine), 0);
    EXPECT_FALSE(session.display.Ended());
    EXPECT_EQ(atSquare, blue);
    EXPECT_EQ(atSquareEnd, blue);
    EXPECT_EQ(beforeSquare, white);
    EXPECT_EQ(afterSquare, white);
    const platform::GdiCounts live = platform::LiveGdiCounts();
    EXPECT_EQ(live.brushes, 0);
    EXPECT_EQ(live.deviceContexts, 0);
}

// Each tick moves 4 pixels: 200 ms at the default 50 gives 4 ticks and 16, and 100 ms at 20 gives
// 5 ticks and 20. "fast" holds no number, so it falls back to 50.
INSTANTIATE_TEST_SUITE_P(Framework, DemoProgram,
                         ::testing::Values(DemoCase { "", 200, 16 }, DemoCase { "20", 100, 20 },
                                           DemoCase { "fast", 200, 16 }));

}  // namespace
