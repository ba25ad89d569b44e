#pragma once
// The dotted focus rectangle: every other pixel of a rectangle's outline is
// inverted (XOR 0xFFFFFF), starting with its top-left pixel, so a pixel
// (x, y) of the outline is inverted when (x - left) + (y - top) is even. Each
// outline pixel is inverted once, even for a rectangle one pixel thin, so
// drawing the same rectangle twice leaves the surface as it was.

#include "platform/gdi/WideGeometry.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"

namespace platform {

class FocusRect {
public:
    // area and clip in surface coordinates; clip lies within the surface and
    // only pixels inside it change.
    static void Invert(Surface& surface, const Rect& clip, const WideRect& area);

private:
    static void InvertRow(Surface& surface, const Rect& clip, const WideRect& area, std::int64_t y);
    static void InvertColumn(Surface& surface, const Rect& clip, const WideRect& area, std::int64_t x);
    static bool IsDotted(const WideRect& area, std::int64_t x, std::int64_t y);
};

}  // namespace platform
