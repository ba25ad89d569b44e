/*
 * Inverts the dotted outline as a top and a bottom row and the two columns between them. Each is
 * cut to the clip first, and its pixels are then picked by their distance from the unclipped
 * area's corner. The corners belong to the rows, which is what keeps a pixel from being inverted
 * twice.
 */
#include "platform/gdi/FocusRect.h"

#include <algorithm>

namespace platform {

namespace {

// Flips all 24 colour bits: 0x123456 becomes 0xEDCBA9, and a second XOR brings it back.
constexpr Pixel invertMask = 0xFFFFFF;

}  // namespace

void FocusRect::Invert(Surface& surface, const Rect& clip, const WideRect& area)
{
    if (area.IsEmpty()) return;
    InvertRow(surface, clip, area, area.top);
    // In an area one pixel high the bottom row is the top row, and a second pass would undo the
    // first. The same holds for the columns below.
    if (area.bottom - area.top > 1) InvertRow(surface, clip, area, area.bottom - 1);
    InvertColumn(surface, clip, area, area.left);
    if (area.right - area.left > 1) InvertColumn(surface, clip, area, area.right - 1);
}

void FocusRect::InvertRow(Surface& surface, const Rect& clip, const WideRect& area, std::int64_t y)
{
    if (y < clip.top || y >= clip.bottom) return;
    std::int64_t from = std::max<std::int64_t>(area.left, clip.left);
    std::int64_t to = std::min<std::int64_t>(area.right, clip.right);
    for (std::int64_t x = from; x < to; ++x) {
        if (IsDotted(area, x, y)) surface.Xor(static_cast<int>(x), static_cast<int>(y), invertMask);
    }
}

// The column between the top and bottom rows, which InvertRow has done.
void FocusRect::InvertColumn(Surface& surface, const Rect& clip, const WideRect& area, std::int64_t x)
{
    if (x < clip.left || x >= clip.right) return;
    // Leaves out the first and last rows: for top 10 and bottom 13 only row 11 is visited.
    std::int64_t from = std::max<std::int64_t>(area.top + 1, clip.top);
    std::int64_t to = std::min<std::int64_t>(area.bottom - 1, clip.bottom);
    for (std::int64_t y = from; y < to; ++y) {
        if (IsDotted(area, x, y)) surface.Xor(static_cast<int>(x), static_cast<int>(y), invertMask);
    }
}

bool FocusRect::IsDotted(const WideRect& area, std::int64_t x, std::int64_t y)
{
    // Counted from the area's corner and not the clip's, so the dots stay in place whichever part
    // is visible.
    return ((x - area.left) + (y - area.top)) % 2 == 0;
}

}  // namespace platform
