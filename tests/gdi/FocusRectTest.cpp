// DrawFocusRect: a dotted outline by inversion, so a second call removes it.

#include <vector>

#include "DrawingFixture.h"

namespace gditest {

namespace {

class FocusRects : public DrawingFixture {
protected:
    // Every pixel a different colour, so any stray change shows.
    void FillWithPattern()
    {
        // The factor 17 is larger than the 12 columns, so x + 17 * y differs for each pixel. It
        // reaches at most 11 + 17 * 7 = 130, and 130 * 0x10203 still fits in 24 bits, so the mask
        // makes no two colours equal.
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x)
                surface.Set(x, y, static_cast<Pixel>(0x10203 * (x + 17 * y)) & 0xFFFFFF);
        }
    }
};

TEST_F(FocusRects, InvertsEveryOtherOutlinePixelFromTheTopLeft)
{
    // An outline pixel is inverted when its distance right plus its distance down from the top
    // left corner is even. The top right corner (6, 1) is 5 + 0, odd, and stays black; (6, 2) is 5
    // + 1, even, and turns white.
    RECT area = { 1, 1, 7, 5 };
    DrawFocusRect(dc, &area);
    EXPECT_EQ(Picture(surface), (std::vector<std::string> {
                                    "............",
                                    ".w.w.w......",
                                    "......w.....",
                                    ".w..........",
                                    "..w.w.w.....",
                                    "............",
                                    "............",
                                    "............",
                                }));
    EXPECT_EQ(surface.TakeChanged(), (platform::Rect { 1, 1, 7, 5 }));
}

TEST_F(FocusRects, DrawingTwiceLeavesTheSurfaceAsItWas)
{
    // With this origin the first area becomes (3, 2, 9, 6), exactly the clip, while (-5, -5, 20,
    // 20) has its whole outline cut away.
    HDC clipped = MakeContext({ 2, 1 }, { 3, 2, 9, 6 });
    const std::vector<RECT> areas = {
        { 1, 1, 7, 5 },                      // even size
        { 2, 2, 9, 7 },                      // odd size
        { 4, 3, 5, 4 },                      // one pixel
        { 0, 6, 12, 7 },                     // one row
        { 3, 0, 4, 8 },                      // one column
        { -5, -5, 20, 20 }, { 5, 5, 5, 8 },  // empty
    };
    for (HDC context : { dc, clipped }) {
        for (const RECT& area : areas) {
            // Filled afresh for each area, so a failure in one does not carry over into the next.
            FillWithPattern();
            platform::PixelStore before = surface.Pixels();
            DrawFocusRect(context, &area);
            DrawFocusRect(context, &area);
            // This would hold as well if neither call drew, so it relies on the exact pictures in
            // the other tests to show that a single call does draw.
            EXPECT_EQ(surface.Pixels(), before)
                << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        }
    }
}

TEST_F(FocusRects, AnInflatedItemRectangleGetsItsFocusTwoPixelsInside)
{
    // What an owner-drawn colour list does for a selected entry.
    RECT item = { 0, 0, 12, 8 };
    HBRUSH swatch = CreateSolidBrush(blue);
    FillRect(dc, &item, swatch);
    // FillRect took the brush as an argument and it was not selected into dc, so it can be deleted
    // at once.
    DeleteObject(swatch);
    // The item becomes (2, 2, 10, 6), so the outline runs along columns 2 and 9 and rows 2 and 5.
    InflateRect(&item, -2, -2);
    DrawFocusRect(dc, &item);
    EXPECT_EQ(Picture(surface), (std::vector<std::string> {
                                    "bbbbbbbbbbbb",
                                    "bbbbbbbbbbbb",
                                    "bb?b?b?b?bbb",
                                    "bbbbbbbbb?bb",
                                    "bb?bbbbbbbbb",
                                    "bbb?b?b?b?bb",
                                    "bbbbbbbbbbbb",
                                    "bbbbbbbbbbbb",
                                }));
    EXPECT_EQ(surface.At(2, 2), 0xFFFF00u);  // blue inverted is yellow
}

}  // namespace

}  // namespace gditest
