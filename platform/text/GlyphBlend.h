#pragma once
// Puts a glyph's coverage onto a surface: each covered pixel moves from its
// present colour toward the text colour in proportion to the coverage.

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/text/GlyphBitmap.h"

namespace platform {

// The glyph's top-left pixel goes to (left, top); only pixels inside area
// change, and area must lie inside the surface.
void BlendGlyph(Surface& surface, const Rect& area, int left, int top, const GlyphBitmap& glyph, Pixel colour);

// colour over background at coverage 0..255, channel by channel, rounded.
constexpr Pixel BlendPixel(Pixel background, Pixel colour, unsigned coverage)
{
    if (coverage >= 255) return colour & 0xFFFFFF;
    Pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned b = (background >> shift) & 0xFF;
        const unsigned c = (colour >> shift) & 0xFF;
        result |= ((c * coverage + b * (255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

}  // namespace platform
