// A window's surface keeps one byte a pixel and a palette until a 257th
// colour comes: everything drawn on it must read back exactly as on a 32-bit
// surface, with the same changes and the same logged points, before, while
// and after it turns 32-bit.

#include <random>
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "platform/gdi/GdiTable.h"
#include "platform/gfx/PointLog.h"

namespace gditest {
namespace {

using platform::Rect;
using platform::Surface;

// The same drawing on a 32-bit surface and on an indexed one.
class IndexedSurface : public ::testing::Test {
protected:
    static constexpr int width = 300;
    static constexpr int height = 200;

    void SetUp() override
    {
        platform::ResetGdi();
        platform::PointLog::KeepPoints(true);
        for (Surface* surface : { &direct, &indexed }) {
            surface->TakeChanged();
            contexts.push_back(platform::CreateDeviceContext({ surface, { 0, 0 }, surface->Bounds(), nullptr }));
        }
    }
    void TearDown() override
    {
        platform::PointLog::KeepPoints(false);
        platform::ResetGdi();
    }

    template <typename Draw>
    void OnBoth(Draw draw)
    {
        for (HDC dc : contexts) draw(dc);
    }

    // Every pixel, the changes and the point logs agree.
    void ExpectSame(const std::string& step)
    {
        SCOPED_TRACE(step);
        std::vector<Rect> directAreas;
        std::vector<Rect> indexedAreas;
        platform::PointLog directPoints;
        platform::PointLog indexedPoints;
        EXPECT_EQ(direct.TakeChanged(&directAreas, &directPoints), indexed.TakeChanged(&indexedAreas, &indexedPoints));
        EXPECT_EQ(directAreas, indexedAreas);
        ASSERT_EQ(directPoints.IsComplete(), indexedPoints.IsComplete());
        ASSERT_EQ(directPoints.Colours().size(), indexedPoints.Colours().size());
        for (std::size_t i = 0; i < directPoints.Colours().size(); ++i) {
            const auto& a = directPoints.Colours()[i];
            const auto& b = indexedPoints.Colours()[i];
            ASSERT_EQ(a.colour, b.colour);
            ASSERT_EQ(std::vector<std::uint32_t>(a.points.get(), a.points.get() + a.count),
                      std::vector<std::uint32_t>(b.points.get(), b.points.get() + b.count));
        }
        std::vector<Pixel> row(width);
        for (int y = 0; y < height; ++y) {
            indexed.ReadRow(y, 0, width, row.data());
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(indexed.At(x, y), direct.At(x, y)) << x << "," << y;
                ASSERT_EQ(row[x], direct.At(x, y)) << x << "," << y;
            }
        }
    }

    Surface direct { width, height };
    Surface indexed { width, height, 0, Surface::Storage::Indexed };
    std::vector<HDC> contexts;
};

TEST_F(IndexedSurface, DrawsAsA32BitSurfaceAndTurns32BitAtThe257thColour)
{
    std::mt19937 random(7);
    auto coordinate = [&random](int size) { return static_cast<int>(random() % (size + 40)) - 20; };
    // Lines in 255 colours besides black, with pixels set and erased between them.
    for (int colour = 1; colour <= 255; ++colour) {
        COLORREF pen = RGB(colour, 255 - colour, colour * 7);
        POINT outline[3] = { { coordinate(width), coordinate(height) },
                             { coordinate(width), coordinate(height) },
                             { coordinate(width), coordinate(height) } };
        OnBoth([&](HDC dc) {
            HGDIOBJ old = SelectObject(dc, CreatePen(PS_SOLID, 1, pen));
            Polyline(dc, outline, 3);
            DeleteObject(SelectObject(dc, old));
            SetPixel(dc, outline[0].x, outline[1].y, pen);
            SetPixel(dc, outline[1].x, outline[0].y, RGB(0, 0, 0));
        });
        if (colour % 50 == 0) ExpectSame("lines up to colour " + std::to_string(colour));
        if (colour == 20) {
            // Erased: a fill in the colour the surfaces were made with writes it over what was drawn.
            RECT all { 0, 0, width, height };
            OnBoth([&](HDC dc) { FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); });
            EXPECT_TRUE(LitPixels(indexed).empty());
            ExpectSame("erased");
        }
    }
    ExpectSame("256 colours");
    EXPECT_TRUE(indexed.IsIndexed());
    EXPECT_EQ(indexed.Palette().Count(), 256);

    // A fill and an inverted focus rectangle in colours that are there already.
    RECT box { 20, 30, 140, 90 };
    OnBoth([&](HDC dc) {
        HBRUSH brush = CreateSolidBrush(RGB(3, 252, 21));
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    });
    ExpectSame("fill");
    EXPECT_TRUE(indexed.IsIndexed());

    // The first new colour: from there on the surface is 32-bit, with the same pixels.
    OnBoth([&](HDC dc) { DrawFocusRect(dc, &box); });
    EXPECT_FALSE(indexed.IsIndexed());
    ExpectSame("focus rectangle, a new colour");
    POINT across[2] = { { 0, 100 }, { width, 120 } };
    OnBoth([&](HDC dc) {
        HGDIOBJ old = SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
        Polyline(dc, across, 2);
        DeleteObject(SelectObject(dc, old));
    });
    ExpectSame("a line after");

    // Resized, it is indexed again, over the fill colour.
    direct.Resize(40, 30, 0x336699);
    indexed.Resize(40, 30, 0x336699);
    EXPECT_TRUE(indexed.IsIndexed());
    EXPECT_EQ(indexed.At(39, 29), 0x336699u);
    EXPECT_EQ(indexed.At(40, 0), 0u) << "outside";
}

// Text blends its glyphs into the pixels below: over a picture of 200
// colours the blended ones fill the palette halfway through the text.
TEST_F(IndexedSurface, TextThatFillsThePaletteIsExact)
{
    for (int x = 0; x < 200; ++x) {
        COLORREF colour = RGB(x, 255 - x, x / 2);
        OnBoth([&](HDC dc) {
            RECT column { x, 0, x + 1, height };
            HBRUSH brush = CreateSolidBrush(colour);
            FillRect(dc, &column, brush);
            DeleteObject(brush);
        });
    }
    ExpectSame("columns");
    ASSERT_TRUE(indexed.IsIndexed());
    OnBoth([&](HDC dc) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(250, 240, 10));
        for (int line = 0; line < 8; ++line) TextOut(dc, 4, 4 + 20 * line, "Polydra password 0123456789", 27);
    });
    EXPECT_FALSE(indexed.IsIndexed());
    ExpectSame("text");
}

}  // namespace
}  // namespace gditest
