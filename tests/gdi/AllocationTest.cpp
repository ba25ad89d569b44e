// The drawing of a saver tick allocates nothing once the tables have grown to
// their working size, with the log off and with it on. Counts every
// operator new of the process, so this test has an executable of its own.

#include <cstdio>
#include <cstdlib>
#include <new>

#include "DrawingFixture.h"
#include "platform/gdi/GdiLog.h"
#include "platform/system/Platform.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/FakeDisplay.h"

namespace gditest {

namespace {

class TickAllocations : public DrawingFixture {
protected:
    TickAllocations() : DrawingFixture(640, 480) {}

    // The drawing of one lines tick: two pens, 20 outlines of 9 points
    // (8 corners and the first again), on a context taken for the tick.
    void LinesTick(int tick)
    {
        HDC context = MakeContext({ 0, 0 }, surface.Bounds());
        for (COLORREF colour : { black, RGB(0, 255, 0) }) {
            HGDIOBJ old = SelectObject(context, CreatePen(PS_SOLID, 1, colour));
            for (int face = 0; face < 10; ++face) {
                POINT outline[9];
                for (int i = 0; i < 8; ++i) outline[i] = { 100 + 40 * face + 7 * i + tick, 50 + 30 * i - face };
                outline[8] = outline[0];
                Polyline(context, outline, 9);
            }
            DeleteObject(SelectObject(context, old));
        }
        ReleaseDC(nullptr, context);
    }

    // The drawing of one dots tick: 250 dots erased and drawn.
    void DotsTick(int tick)
    {
        HDC context = MakeContext({ 0, 0 }, surface.Bounds());
        for (int dot = 0; dot < 250; ++dot) {
            SetPixel(context, (dot * 7 + tick) % 640, (dot * 3) % 480, black);
            SetPixel(context, (dot * 7 + tick + 1) % 640, (dot * 3) % 480, RGB(255, 255, 0));
        }
        ReleaseDC(nullptr, context);
    }

    long AllocationsOverTicks()
    {
        LinesTick(0);
        DotsTick(0);
        long before = testsupport::OperatorNewCalls();
        for (int tick = 1; tick <= 50; ++tick) {
            LinesTick(tick);
            DotsTick(tick);
        }
        return testsupport::OperatorNewCalls() - before;
    }
};

TEST_F(TickAllocations, NoneWithTheLogOff)
{
    EXPECT_EQ(AllocationsOverTicks(), 0);
}

TEST_F(TickAllocations, NoneWithTheLogOn)
{
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    platform::SetGdiLog(sink);
    long counted = AllocationsOverTicks();
    platform::SetGdiLog(nullptr);
    std::fclose(sink);
    EXPECT_EQ(counted, 0);
}

// The same through GetDC and ReleaseDC of a window on a running platform.
class WindowTickAllocations : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend.display = { 640, 480, 36, 36, {} };
        platform::StartPlatform(backend);
        WNDCLASS windowClass {};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.hInstance = GetProgramInstance();
        windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
        windowClass.lpszClassName = "GdiAllocationTest";
        ASSERT_TRUE(RegisterClass(&windowClass));
        window = CreateWindowEx(WS_EX_TOPMOST, "GdiAllocationTest", "saver", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                nullptr, nullptr, GetProgramInstance(), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { platform::StopPlatform(); }

    void Tick(int tick)
    {
        HDC dc = GetDC(window);
        for (COLORREF colour : { black, RGB(0, 255, 0) }) {
            HGDIOBJ old = SelectObject(dc, CreatePen(PS_SOLID, 1, colour));
            POINT outline[5] = {
                { 100 + tick, 100 }, { 300, 120 + tick }, { 280, 300 }, { 90, 280 - tick }, { 100 + tick, 100 }
            };
            for (int face = 0; face < 10; ++face) Polyline(dc, outline, 5);
            DeleteObject(SelectObject(dc, old));
        }
        for (int dot = 0; dot < 250; ++dot) SetPixel(dc, dot, tick, RGB(255, 0, 0));
        ReleaseDC(window, dc);
    }

    testsupport::FakeDisplay backend;
    HWND window = nullptr;
};

TEST_F(WindowTickAllocations, None)
{
    Tick(0);
    long before = testsupport::OperatorNewCalls();
    for (int tick = 1; tick <= 50; ++tick) Tick(tick);
    EXPECT_EQ(testsupport::OperatorNewCalls() - before, 0);
}

// So that the zeros above mean something. (A direct call: a new-expression
// may be left out by the compiler.)
TEST(AllocationCounter, CountsAllocations)
{
    long before = testsupport::OperatorNewCalls();
    ::operator delete(::operator new(16));
    EXPECT_EQ(testsupport::OperatorNewCalls(), before + 1);
}

}  // namespace

}  // namespace gditest
