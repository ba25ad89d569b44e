// GetDC, GetWindowDC and GetDeviceCaps on a running platform: contexts of
// windows draw where their window lies and nowhere else, the screen's
// context draws nothing, and a destroyed window's context stays a handle
// that draws nothing until it is released.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DrawingFixture.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiObject.h"
#include "platform/system/Platform.h"
#include "tests/support/FakeDisplay.h"

namespace gditest {

namespace {

// Runs a platform on a fake display with a popup at (10, 20) and a child at (30, 15) inside it,
// and checks where drawing through each kind of context lands. Results are read through the top
// window, so child coordinates have 30 and 15 added. The platform has to be started before the
// class is registered and the windows are made, and is stopped after each test. The last test
// compares the log of a balanced drawing loop with text built from the same handles.
class WindowContexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend.display = { 800, 600, 36, 48, {} };
        platform::StartPlatform(backend);
        WNDCLASS windowClass {};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.hInstance = GetProgramInstance();
        // The tests read untouched pixels as black, which comes from this background.
        windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
        windowClass.lpszClassName = "GdiTestWindow";
        ASSERT_TRUE(RegisterClass(&windowClass));
        top = CreateWindowEx(0, "GdiTestWindow", "top", WS_POPUP | WS_VISIBLE, 10, 20, 100, 60, nullptr, nullptr,
                             GetProgramInstance(), nullptr);
        // For a child window the menu argument carries its identifier, here 5.
        child = CreateWindowEx(0, "GdiTestWindow", "child", WS_CHILD | WS_VISIBLE, 30, 15, 20, 10, top,
                               reinterpret_cast<HMENU>(std::intptr_t { 5 }), GetProgramInstance(), nullptr);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(child, nullptr);
    }
    void TearDown() override { platform::StopPlatform(); }

    COLORREF TopPixel(int x, int y)
    {
        // Opens and releases its own context, so reading a pixel leaves the live count as it was.
        HDC dc = GetDC(top);
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(top, dc);
        return colour;
    }

    // A member of the fixture, so it outlives the platform that TearDown stops.
    testsupport::FakeDisplay backend;
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(WindowContexts, AChildsContextDrawsInTheChildOnly)
{
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(SetPixel(dc, 0, 0, red), red);
    // One pixel left of the child is still inside the top window, yet the child's context refuses
    // it.
    EXPECT_EQ(SetPixel(dc, -1, 0, red), CLR_INVALID);
    // Far larger than the child on all sides, so the clipping alone decides what turns white.
    RECT everything = { -500, -500, 500, 500 };
    FillRect(dc, &everything, GetStockObject(WHITE_BRUSH));
    // The child's last pixel, 20 x 10 in size; in the top window it is (30 + 19, 15 + 9) = (49,
    // 24).
    SetPixel(dc, 19, 9, green);
    ReleaseDC(child, dc);

    EXPECT_EQ(TopPixel(30, 15), white);
    EXPECT_EQ(TopPixel(49, 24), green);
    // These three lie just outside the left, right and bottom edges of the child.
    EXPECT_EQ(TopPixel(29, 15), black);
    EXPECT_EQ(TopPixel(50, 15), black);
    EXPECT_EQ(TopPixel(30, 25), black);
    EXPECT_EQ(platform::LiveGdiCounts().deviceContexts, 0);
}

TEST_F(WindowContexts, UnknownWindowsGetNoContextAndTheScreensDrawsNothing)
{
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(std::uintptr_t { 0xdead0 })), nullptr);
    EXPECT_EQ(GetWindowDC(reinterpret_cast<HWND>(std::uintptr_t { 0xdead0 })), nullptr);

    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // On the screen this point is (5, 5) of the top window, 10 + 5 and 20 + 5, so the check below
    // would notice if the pixel had landed there.
    EXPECT_EQ(SetPixel(screen, 15, 25, red), CLR_INVALID);
    EXPECT_EQ(TopPixel(5, 5), black);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);

    HDC whole = GetWindowDC(nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, whole), 1);
}

TEST_F(WindowContexts, DeviceCapsComeFromTheDisplay)
{
    HDC screen = GetWindowDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 800);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 600);
    EXPECT_EQ(GetDeviceCaps(screen, ASPECTX), 36);
    EXPECT_EQ(GetDeviceCaps(screen, ASPECTY), 48);
    // The diagonal of the two aspects: 36 x 36 + 48 x 48 = 3600, whose root is 60.
    EXPECT_EQ(GetDeviceCaps(screen, ASPECTXY), 60);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    // An index the call does not know gives 0, and so does a released context below.
    EXPECT_EQ(GetDeviceCaps(screen, 1234), 0);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 0);
}

TEST_F(WindowContexts, ADestroyedWindowsContextDrawsNothingUntilReleased)
{
    HDC dc = GetDC(child);
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    HGDIOBJ old = SelectObject(dc, pen);
    // The window goes while its context is open and holds the pen.
    DestroyWindow(child);

    EXPECT_EQ(SetPixel(dc, 1, 1, red), CLR_INVALID);
    // Had it been drawn, this line would cover (31, 15) of the top window, the pixel checked next.
    POINT line[2] = { { 0, 0 }, { 10, 0 } };
    Polyline(dc, line, 2);
    EXPECT_EQ(TopPixel(31, 15), black);
    // Selection still works on the dead window's context, so the pen can be taken out and deleted
    // as usual.
    EXPECT_EQ(SelectObject(dc, old), pen);
    EXPECT_TRUE(DeleteObject(pen));
    // The release succeeds although the window it names is gone.
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    EXPECT_EQ(platform::LiveGdiCounts().deviceContexts, 0);
}

TEST_F(WindowContexts, TicksOfBalancedDrawingLeaveNothingAliveAndAreLogged)
{
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* sink = open_memstream(&data, &size);
    platform::SetGdiLog(sink);
    // Handles are kept past their release because the expected log is built from their serials
    // afterwards.
    std::vector<HDC> contexts;
    std::vector<HPEN> pens;
    for (int tick = 0; tick < 3; ++tick) {
        HDC dc = GetDC(top);
        contexts.push_back(dc);
        pens.push_back(CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
        HGDIOBJ old = SelectObject(dc, pens.back());
        // GDI leaves out a polyline's end point, so going out and back lights (5, 1) as well.
        POINT face[3] = { { 1, 1 }, { 5, 1 }, { 1, 1 } };
        Polyline(dc, face, 3);
        // The selection runs first and is logged first; the delete then gets the pen it returned.
        DeleteObject(SelectObject(dc, old));
        ReleaseDC(top, dc);
    }
    // Detached before closing, and before the checks, so the log holds nothing but the loop's
    // calls.
    platform::SetGdiLog(nullptr);
    std::fclose(sink);

    platform::GdiCounts counts = platform::LiveGdiCounts();
    EXPECT_EQ(counts.pens, 0);
    EXPECT_EQ(counts.deviceContexts, 0);

    std::string window = "hwnd#" + std::to_string(reinterpret_cast<std::uintptr_t>(top));
    std::string expected;
    for (int tick = 1; tick <= 3; ++tick) {
        // The window manager may have made contexts and pens of its own before.
        std::string dc = "dc#" + std::to_string(platform::GdiHandle::Of(contexts[tick - 1]).serial);
        // The serial is read from the handle value itself, so it is available even though the pen
        // has been deleted. Ticks count from 1 here, the vectors from 0.
        std::string pen = "pen#" + std::to_string(platform::GdiHandle::Of(pens[tick - 1]).serial);
        // One tick's seven lines, in the order of the calls above.
        expected += "GetDC " + window + " -> " + dc + "\n" + "CreatePen PS_SOLID 1 #00ff00 -> " + pen + "\n" +
                    "SelectObject " + dc + " " + pen + " -> stock:BLACK_PEN\n" + "Polyline #00ff00 1,1 5,1 1,1\n" +
                    "SelectObject " + dc + " stock:BLACK_PEN -> " + pen + "\n" + "DeleteObject " + pen + "\n" +
                    "ReleaseDC " + window + " " + dc + "\n";
    }
    EXPECT_EQ(std::string(data, size), expected);
    std::free(data);
}

}  // namespace

}  // namespace gditest
