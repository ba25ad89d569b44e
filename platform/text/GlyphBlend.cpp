/*
 * Clips the glyph's rectangle to the area, then blends row by row, skipping pixels without
 * coverage.
 */
#include "platform/text/GlyphBlend.h"

namespace platform {

void BlendGlyph(Surface& surface, const Rect& area, int left, int top, const GlyphBitmap& glyph, Pixel colour)
{
    const Rect target = Rect::FromSize(left, top, glyph.width, glyph.height).Intersect(area);
    for (int y = target.top; y < target.bottom; ++y) {
        Pixel* row = surface.Row(y);
        // With left at -3 and target.left at 0, reading starts at column 3.
        const std::uint8_t* coverage = &glyph.At(target.left - left, y - top);
        for (int x = target.left; x < target.right; ++x, ++coverage) {
            if (*coverage != 0) row[x] = BlendPixel(row[x], colour, *coverage);
        }
    }
}

}  // namespace platform
