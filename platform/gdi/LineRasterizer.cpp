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

    bool plotted = false;
    WidePoint first;
    WidePoint last;
    for (std::int64_t i = steps.first; i <= steps.last; ++i) {
        if (b >= minor.low && b < minor.high) {
            WidePoint p = xMajor ? WidePoint { a, b } : WidePoint { b, a };
            surface_.Row(static_cast<int>(p.y))[p.x] = colour_;
            if (!plotted) first = p;
            plotted = true;
            last = p;
        }
        a += major.step;
        r += 2 * m;
        if (r > n) {
            b += minor.step;
            r -= 2 * n;
        }
    }
    if (plotted) MarkWritten(first, last);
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
