// A context's coordinates start at its origin and its drawing stays inside
// its clip rectangle and the surface; a detached context draws nothing.

#include "DrawingFixture.h"
#include "platform/gdi/DeviceContext.h"

namespace gditest {

namespace {

// The tests draw through offset and read back through surface or dc, whose origin is (0, 0), so a
// wrong shift can't cancel itself out.
class Clipping : public DrawingFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it resets GDI before it makes dc, and offset must be
        // made after that reset.
        DrawingFixture::SetUp();
        // Origin (3, 2); the clip (surface coordinates) starts one pixel
        // left and above the origin.
        offset = MakeContext({ 3, 2 }, { 2, 1, 9, 6 });
    }
    HDC offset = nullptr;
};

TEST_F(Clipping, PixelsAreOffsetByTheOriginAndDroppedOutsideTheClip)
{
    EXPECT_EQ(SetPixel(offset, 0, 0, red), red);
    EXPECT_EQ(SetPixel(offset, -1, -1, green), green);
    // x = -2 is column 1 on the surface, just left of the clip, and x = 6 is column 9, which the
    // clip's exclusive right edge leaves out. A dropped pixel gives CLR_INVALID instead of its
    // colour.
    EXPECT_EQ(SetPixel(offset, -2, 0, green), CLR_INVALID);
    EXPECT_EQ(SetPixel(offset, 6, 0, green), CLR_INVALID);
    EXPECT_EQ(surface.At(3, 2), platform::PixelFromColorref(red));
    EXPECT_EQ(surface.At(2, 1), platform::PixelFromColorref(green));
    EXPECT_EQ(LitPixels(surface).size(), 2u);

    EXPECT_EQ(GetPixel(offset, 0, 0), red);
    EXPECT_EQ(GetPixel(offset, -2, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 3, 2), red);
}

TEST_F(Clipping, FillsLinesAndFocusRectanglesStayInsideTheClip)
{
    RECT everything = { -100, -100, 100, 100 };
    FillRect(offset, &everything, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(surface.TakeChanged(), (platform::Rect { 2, 1, 9, 6 }));
    SelectNewPen(offset, red);
    // With the origin added, the first line runs along surface row 3 and the second down column 7.
    POINT across[2] = { { -50, 1 }, { 50, 1 } };
    POINT down[2] = { { 4, -50 }, { 4, 50 } };
    Polyline(offset, across, 2);
    Polyline(offset, down, 2);
    RECT focus = { -2, -2, 5, 4 };  // (1, 0, 8, 6) on the surface
    // The outline's left column 1 and top row 0 fall outside the clip, so what shows is its right
    // column 7 and bottom row 5. White pixels turn black there, and the red ones at (7, 2) and (7,
    // 4) turn cyan, which Picture shows as '?'.
    DrawFocusRect(offset, &focus);
    EXPECT_EQ(Picture(surface), (std::vector<std::string> {
                                    "............",
                                    "..wwwwwrw...",
                                    "..wwwww?w...",
                                    "..rrrrrrr...",
                                    "..wwwww?w...",
                                    "...w.w.rw...",
                                    "............",
                                    "............",
                                }));
}

TEST_F(Clipping, AClipBeyondTheSurfaceIsCutToTheSurface)
{
    HDC wide = MakeContext({ -4, -4 }, { -50, -50, 500, 500 });
    RECT everything = { -1000, -1000, 1000, 1000 };
    FillRect(wide, &everything, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(LitPixels(surface).size(), 12u * 8u);
    SelectNewPen(wide, red);
    // Context point (4, 4) is surface (0, 0), so the line starts off the surface and still has to
    // pass exactly through (0, 0) and (7, 7).
    POINT diagonal[2] = { { 0, 0 }, { 100, 100 } };
    Polyline(wide, diagonal, 2);
    EXPECT_EQ(surface.At(0, 0), platform::PixelFromColorref(red));
    EXPECT_EQ(surface.At(7, 7), platform::PixelFromColorref(red));
    // Surface point (196, 0) lies inside the clip that was asked for but beyond the 12 columns.
    EXPECT_EQ(GetPixel(wide, 200, 4), CLR_INVALID);
}

TEST_F(Clipping, ADetachedContextDrawsNothingButStaysValidUntilReleased)
{
    HWND window = reinterpret_cast<HWND>(std::uintptr_t { 42 });
    HWND other = reinterpret_cast<HWND>(std::uintptr_t { 43 });
    HDC mine = platform::CreateDeviceContext({ &surface, { 0, 0 }, surface.Bounds(), window });
    HDC theirs = platform::CreateDeviceContext({ &surface, { 0, 0 }, surface.Bounds(), other });
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    SelectObject(mine, pen);

    // Detaching goes by window: mine stops drawing, while theirs, on the same surface, still sets
    // its pixel below.
    platform::DetachDeviceContexts(window);
    EXPECT_EQ(SetPixel(mine, 1, 1, red), CLR_INVALID);
    POINT line[2] = { { 0, 0 }, { 10, 0 } };
    // Polyline reports success even when detached, so the proof that nothing was drawn is the
    // black surface and the empty change rectangle.
    EXPECT_TRUE(Polyline(mine, line, 2));
    RECT all = { 0, 0, 12, 8 };
    FillRect(mine, &all, GetStockObject(WHITE_BRUSH));
    DrawFocusRect(mine, &all);
    EXPECT_TRUE(LitPixels(surface).empty());
    EXPECT_TRUE(surface.TakeChanged().IsEmpty());

    EXPECT_EQ(SetPixel(theirs, 1, 1, red), red);
    // The detached context still holds its pen. Selecting a stock pen hands it back, and it is
    // then free to be deleted at the end.
    EXPECT_EQ(SelectObject(mine, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(ReleaseDC(window, mine), 1);
    EXPECT_EQ(ReleaseDC(window, mine), 0);
    EXPECT_TRUE(DeleteObject(pen));
}

}  // namespace

}  // namespace gditest
