// Blending a pixel over another: glyph coverage and icon alpha.

#include <gtest/gtest.h>

#include "platform/gfx/Surface.h"

namespace gfxtest {
namespace {

using platform::BlendPixel;
using platform::Pixel;

TEST(PixelBlendTest, MovesTowardTheColourByOpacityRoundedToTheNearest)
{
    struct Case {
        Pixel under, over;
        unsigned alpha;
        Pixel expected;
    };
    const Case cases[] = {
        { 0xC0C0C0, 0x000000, 0, 0xC0C0C0 },
        { 0xC0C0C0, 0x000000, 255, 0x000000 },
        { 0xFFFFFF, 0x000000, 128, 0x7F7F7F },
        { 0xC0C0C0, 0x000000, 64, 0x909090 },
        { 0x000000, 0xFFFFFF, 51, 0x333333 },
        { 0xFF0000, 0x0000FF, 128, 0x7F0080 },
        { 0x123456, 0x123456, 200, 0x123456 },
        { 0xC0C0C0, 0xFF000000 | 0x808080, 255, 0x808080 },  // the unused top byte stays clear
        { 0xC0C0C0, 0x80FF0000, 128, 0xE06060 },             // an icon pixel: the alpha byte is ignored
        { 0x000000, 0xFFFFFF, 300, 0xFFFFFF },               // past full is full
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendPixel(c.under, c.over, c.alpha), c.expected)
            << std::hex << c.under << " " << c.over << " " << std::dec << c.alpha;
    }
}

}  // namespace
}  // namespace gfxtest
