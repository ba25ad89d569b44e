#include "platform/text/GlyphBlend.h"

namespace platform {

namespace {

unsigned MixChannel(Pixel background, Pixel colour, int shift, unsigned coverage)
{
    const unsigned b = (background >> shift) & 0xFF;
    const unsigned c = (colour >> shift) & 0xFF;
    return ((c * coverage + b * (255 - coverage) + 127) / 255) << shift;
}

}  // namespace

Pixel BlendPixel(Pixel background, Pixel colour, unsigned coverage)
{
    if (coverage >= 255) return colour & 0xFFFFFF;
    if (coverage == 0) return background;
    return MixChannel(background, colour, 16, coverage) | MixChannel(background, colour, 8, coverage)
        | MixChannel(background, colour, 0, coverage);
}

void BlendGlyph(Surface& surface, const Rect& area, int left, int top, const GlyphBitmap& glyph, Pixel colour)
{
    const Rect target = Rect::FromSize(left, top, glyph.width, glyph.height).Intersect(area);
    for (int y = target.top; y < target.bottom; ++y) {
        Pixel* row = surface.Row(y);
        for (int x = target.left; x < target.right; ++x) {
            const unsigned coverage = glyph.At(x - left, y - top);
            if (coverage != 0) row[x] = BlendPixel(row[x], colour, coverage);
        }
    }
}

}  // namespace platform
