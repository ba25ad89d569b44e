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
    // is only used inside.)
    const std::int64_t stride = surface_.Width();
    const std::int64_t majorStep = xMajor ? major.step : major.step * stride;
    const std::int64_t minorStep = xMajor ? minor.step * stride : minor.step;
    Pixel* pixels = surface_.Row(0);
    std::int64_t offset = xMajor ? b * stride + a : a * stride + b;
    std::int64_t firstStep = -1;
    std::int64_t lastStep = -1;
    std::int64_t firstMinor = 0;
    std::int64_t lastMinor = 0;
    for (std::int64_t i = steps.first; i <= steps.last; ++i) {
        if (b >= minor.low && b < minor.high) {
            pixels[offset] = colour_;
            if (firstStep < 0) {
                firstStep = i;
                firstMinor = b;
            }
            lastStep = i;
            lastMinor = b;
        } else if (firstStep >= 0) {
            break;  // left the clip for good
        }
        offset += majorStep;
        r += 2 * m;
        if (r > n) {
            b += minor.step;
            offset += minorStep;
            r -= 2 * n;
        }
    }
    if (firstStep < 0) return;
    std::int64_t firstMajor = major.start + firstStep * major.step;
    std::int64_t lastMajor = major.start + lastStep * major.step;
    WidePoint first = xMajor ? WidePoint { firstMajor, firstMinor } : WidePoint { firstMinor, firstMajor };
    WidePoint last = xMajor ? WidePoint { lastMajor, lastMinor } : WidePoint { lastMinor, lastMajor };
    MarkWritten(first, last);
}

// Both coordinates run one way along a segment, so its first and last
// pixels span all of it.
void LineRasterizer::MarkWritten(WidePoint first, WidePoint last)
{
    Rect box { static_cast<int>(std::min(first.x, last.x)), static_cast<int>(std::min(first.y, last.y)),
               static_cast<int>(std::max(first.x, last.x)) + 1, static_cast<int>(std::max(first.y, last.y)) + 1 };
    written_ = written_.Union(box);
}

}  // namespace platform
