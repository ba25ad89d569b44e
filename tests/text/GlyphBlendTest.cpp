// Blending glyph coverage onto a surface.

#include <gtest/gtest.h>

#include "platform/text/GlyphBlend.h"

namespace texttest {
namespace {

using platform::BlendGlyph;
using platform::BlendPixel;
using platform::GlyphBitmap;
using platform::Pixel;
using platform::Rect;
using platform::Surface;

TEST(GlyphBlendTest, PixelMovesTowardTheColourByCoverage)
{
    struct Case {
        Pixel background, colour;
        unsigned coverage;
        Pixel expected;
    };
    // Each channel moves by coverage / 255 of its distance, rounded to the nearest value. For 0xC0
    // to 0 at 64: 192 * 191 / 255 = 143.8, giving 144 or 0x90. At 128, red falls from 255 to 127
    // (0x7F) while blue rises to 128 (0x80).
    const Case cases[] = {
        { 0xC0C0C0, 0x000000, 0, 0xC0C0C0 },
        { 0xC0C0C0, 0x000000, 255, 0x000000 },
        { 0xFFFFFF, 0x000000, 128, 0x7F7F7F },
        { 0xC0C0C0, 0x000000, 64, 0x909090 },
        { 0x000000, 0xFFFFFF, 51, 0x333333 },
        { 0xFF0000, 0x0000FF, 128, 0x7F0080 },
        { 0x123456, 0x123456, 200, 0x123456 },
        { 0xC0C0C0, 0xFF000000 | 0x808080, 255, 0x808080 },  // the unused top byte stays clear
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendPixel(c.background, c.colour, c.coverage), c.expected)
            << std::hex << c.background << " " << c.colour << " " << std::dec << c.coverage;
    }
}

TEST(GlyphBlendTest, OnlyCoveredPixelsInsideTheAreaChange)
{
    GlyphBitmap glyph;
    glyph.width = 3;
    glyph.height = 2;
    // Row by row, three to a row: the top row has a gap in the middle, the bottom row one at the
    // end.
    glyph.coverage = { 255, 0, 255, 255, 255, 0 };
    Surface surface(6, 4, 0xFFFFFF);
    // The glyph covers columns 2 to 4, but the area's right edge 4 is exclusive, so the top row's
    // third pixel is dropped although fully covered.
    BlendGlyph(surface, { 0, 0, 4, 4 }, 2, 1, glyph, 0x000000);
    const char* const expected[] = { "......", "..#...", "..##..", "......" };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(surface.At(x, y), expected[y][x] == '#' ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace texttest
