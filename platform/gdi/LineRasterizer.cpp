#include "platform/gdi/LineRasterizer.h"

#include <algorithm>

namespace platform {

namespace {

__extension__ using Wide = __int128;

// The steps i in [0, n) whose coordinate start + i * step lies in [low, high).
struct StepRange {
    std::int64_t first;
    std::int64_t last;
    bool IsEmpty() const { return first > last; }
};

StepRange StepsInside(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, std::int64_t n)
{
    StepRange range = step > 0 ? StepRange { low - start, high - 1 - start } : StepRange { start - (high - 1), start - low };
    range.first = std::max<std::int64_t>(range.first, 0);
    range.last = std::min<std::int64_t>(range.last, n - 1);
    return range;
}

}  // namespace

LineRasterizer::LineRasterizer(Surface& surface, const Rect& clip, Pixel colour)
    : surface_(surface), clip_(clip.Intersect(surface.Bounds())), colour_(colour)
{
}

void LineRasterizer::Segment(WidePoint from, WidePoint to)
{
    std::int64_t dx = to.x - from.x;
    std::int64_t dy = to.y - from.y;
    Axis x { from.x, dx < 0 ? -1 : 1, clip_.left, clip_.right };
    Axis y { from.y, dy < 0 ? -1 : 1, clip_.top, clip_.bottom };
    std::int64_t adx = dx < 0 ? -dx : dx;
    std::int64_t ady = dy < 0 ? -dy : dy;
    if (clip_.IsEmpty()) return;
    if (adx >= ady)
        Walk(x, y, adx, ady, true);
    else
        Walk(y, x, ady, adx, false);
}

// Pixel i has minor offset k = round-half-down(i * m / n). The walk keeps
// r = 2 * i * m - 2 * k * n, which lies in (-n, n]; the minor coordinate steps
// when r would pass n.
void LineRasterizer::Walk(Axis major, Axis minor, std::int64_t n, std::int64_t m, bool xMajor)
{
    if (n == 0) return;
    StepRange steps = StepsInside(major.start, major.step, major.low, major.high, n);
    if (steps.IsEmpty()) return;

    Wide twice = Wide { 2 } * steps.first * m;
    Wide k = (twice + n - 1) / (Wide { 2 } * n);
    std::int64_t r = static_cast<std::int64_t>(twice - k * 2 * n);
    std::int64_t a = major.start + steps.first * major.step;
    std::int64_t b = minor.start + static_cast<std::int64_t>(k) * minor.step;

    // Walk a pixel offset along with the coordinates: one store and a few
    // additions per pixel. The minor coordinate only ever moves one way, so
    // the pixels inside the clip form one run of steps. (The offset may lie
    // outside the surface while the minor coordinate is outside the clip; it
    // is only used inside.) The walk goes in pieces that end where the major
    // coordinate crosses into the next tile of the surface's change map;
    // each piece marks the box of the pixels it wrote.
    const std::int64_t stride = surface_.Width();
    const std::int64_t majorStep = xMajor ? major.step : major.step * stride;
    const std::int64_t minorStep = xMajor ? minor.step * stride : minor.step;
    const std::int64_t tileMask = (xMajor ? ChangeRegion::tileWidth : ChangeRegion::tileHeight) - 1;
    Pixel* pixels = surface_.Row(0);
    std::int64_t offset = xMajor ? b * stride + a : a * stride + b;
    bool entered = false;  // a pixel inside the clip was written
    for (std::int64_t i = steps.first; i <= steps.last;) {
        std::int64_t toTileEdge = major.step > 0 ? tileMask - (a & tileMask) : (a & tileMask);
        std::int64_t pieceLast = std::min(steps.last, i + toTileEdge);
        std::int64_t firstMajor = 0;
        std::int64_t firstMinor = 0;
        std::int64_t lastMajor = 0;
        std::int64_t lastMinor = 0;
        bool wrote = false;
        bool left = false;
        for (; i <= pieceLast; ++i) {
            if (b >= minor.low && b < minor.high) {
                pixels[offset] = colour_;
                if (!wrote) {
                    firstMajor = a;
                    firstMinor = b;
                    wrote = true;
                }
                lastMajor = a;
                lastMinor = b;
            } else if (entered || wrote) {
                left = true;  // left the clip for good
                break;
            }
            a += major.step;
            offset += majorStep;
            r += 2 * m;
            if (r > n) {
                b += minor.step;
                offset += minorStep;
                r -= 2 * n;
            }
        }
        if (wrote) MarkWritten(firstMajor, firstMinor, lastMajor, lastMinor, xMajor);
        entered = entered || wrote;
        if (left) break;
    }
}

// Both coordinates run one way along a segment, so the first and last pixels
// of a piece span all of it.
void LineRasterizer::MarkWritten(std::int64_t firstMajor, std::int64_t firstMinor, std::int64_t lastMajor,
                                 std::int64_t lastMinor, bool xMajor)
{
    int majorLow = static_cast<int>(std::min(firstMajor, lastMajor));
    int majorHigh = static_cast<int>(std::max(firstMajor, lastMajor)) + 1;
    int minorLow = static_cast<int>(std::min(firstMinor, lastMinor));
    int minorHigh = static_cast<int>(std::max(firstMinor, lastMinor)) + 1;
    surface_.MarkChanged(xMajor ? Rect { majorLow, minorLow, majorHigh, minorHigh }
                                : Rect { minorLow, majorLow, minorHigh, majorHigh });
}

}  // namespace platform
