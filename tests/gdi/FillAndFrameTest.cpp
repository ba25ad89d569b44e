// FillRect, FrameRect and DrawIcon: exact pixels, null brushes, icon alpha.

#include "DrawingFixture.h"
#include "platform/resource/CursorTable.h"

namespace gditest {

namespace {

using FillAndFrame = DrawingFixture;

TEST_F(FillAndFrame, FillRectCoversLeftAndTopButNotRightAndBottom)
{
    HBRUSH brush = CreateSolidBrush(red);
    // Columns 1 to 4 of rows 2 and 3 are set; the reported change uses the same exclusive right
    // and bottom edges.
    RECT area = { 1, 2, 5, 4 };
    EXPECT_EQ(FillRect(dc, &area, brush), 1);
    EXPECT_EQ(surface.TakeChanged(), (platform::Rect { 1, 2, 5, 4 }));
    // Left equals right, so this is empty although it is three rows high, and it must add nothing
    // to the picture.
    RECT empty = { 6, 6, 6, 9 };
    FillRect(dc, &empty, brush);
    EXPECT_EQ(Picture(surface), (std::vector<std::string> {
                                    "............",
                                    "............",
                                    ".rrrr.......",
                                    ".rrrr.......",
                                    "............",
                                    "............",
                                    "............",
                                    "............",
                                }));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(FillAndFrame, FrameRectDrawsTheOnePixelBorderInside)
{
    // The border lies on columns 1 and 5 and rows 1 and 4, just inside the exclusive edges, and
    // the inside stays black.
    RECT area = { 1, 1, 6, 5 };
    EXPECT_EQ(FrameRect(dc, &area, GetStockObject(WHITE_BRUSH)), 1);
    // One row high, so the top and bottom borders are the same row: three pixels, (8, 1) to (10,
    // 1).
    RECT thin = { 8, 1, 11, 2 };
    FrameRect(dc, &thin, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(Picture(surface), (std::vector<std::string> {
                                    "............",
                                    ".wwwww..www.",
                                    ".w...w......",
                                    ".w...w......",
                                    ".wwwww......",
                                    "............",
                                    "............",
                                    "............",
                                }));
}

TEST_F(FillAndFrame, StockBrushesHaveTheirGreys)
{
    const std::pair<int, Pixel> greys[] = {
        { WHITE_BRUSH, 0xFFFFFF },  { LTGRAY_BRUSH, 0xC0C0C0 }, { GRAY_BRUSH, 0x808080 },
        { DKGRAY_BRUSH, 0x404040 }, { BLACK_BRUSH, 0x000000 },
    };
    for (const auto& [index, grey] : greys) {
        // A colour that is none of the five greys, so a brush that painted nothing would fail
        // here. On the black starting surface, BLACK_BRUSH would pass without drawing.
        surface.Fill(surface.Bounds(), 0x123456);
        RECT all = { 0, 0, 12, 8 };
        FillRect(dc, &all, GetStockObject(index));
        EXPECT_EQ(surface.At(5, 5), grey) << index;
    }
}

TEST_F(FillAndFrame, FillRectRefusesWhatIsNotABrushOrContext)
{
    RECT area = { 0, 0, 4, 4 };
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    // The pen is a live GDI object, so the refusal depends on the kind of handle and not just on
    // whether it exists. The stock pen below checks the same for FrameRect.
    EXPECT_EQ(FillRect(dc, &area, pen), 0);
    EXPECT_EQ(FillRect(dc, nullptr, GetStockObject(WHITE_BRUSH)), 0);
    EXPECT_EQ(FillRect(nullptr, &area, GetStockObject(WHITE_BRUSH)), 0);
    EXPECT_EQ(FrameRect(dc, &area, GetStockObject(WHITE_PEN)), 0);
    // Reds and whites were used above, so a refused call that still drew would leave lit pixels.
    EXPECT_TRUE(LitPixels(surface).empty());
}

// Opaque pixels replace, transparent ones leave, partly transparent ones
// blend over what is there, rounded to the nearest channel value.
TEST_F(FillAndFrame, DrawIconBlendsItsAlphaOverTheSurface)
{
    // Each pixel is alpha, red, green, blue from the high byte down: opaque red, transparent red,
    // red at 128 of 255 and white at 64 of 255. The transparent one carries red so that ignoring
    // its alpha would show.
    platform::IconImage image { 4, 1, { 0xFFFF0000, 0x00FF0000, 0x80FF0000, 0x40FFFFFF } };
    HICON icon = platform::IconHandleFor(&image);
    RECT row = { 0, 0, 12, 1 };
    FillRect(dc, &row, GetStockObject(GRAY_BRUSH));
    // The four icon pixels land on columns 2 to 5; columns 1 and 6 are checked to still hold the
    // grey background.
    EXPECT_TRUE(DrawIcon(dc, 2, 0, icon));
    EXPECT_EQ(surface.At(1, 0), 0x808080u);
    EXPECT_EQ(surface.At(2, 0), 0xFF0000u);
    EXPECT_EQ(surface.At(3, 0), 0x808080u);
    // Green and blue come from the background alone: (0 * 128 + 128 * 127 + 127) / 255 = 64, or
    // 0x40. The added 127 makes the integer division round to the nearest value.
    EXPECT_EQ(surface.At(4, 0), 0xC04040u);  // (255 * 128 + 128 * 127 + 127) / 255 = 192
    EXPECT_EQ(surface.At(5, 0), 0xA0A0A0u);  // (255 * 64 + 128 * 191 + 127) / 255 = 160
    EXPECT_EQ(surface.At(6, 0), 0x808080u);
}

}  // namespace

}  // namespace gditest
