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

// colour over background at coverage 0..255, channel by channel.
Pixel BlendPixel(Pixel background, Pixel colour, unsigned coverage);

}  // namespace platform
