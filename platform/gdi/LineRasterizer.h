#pragma once
// One-pixel lines by Bresenham's rule. A segment runs from its first point
// toward its second and leaves the second out, so a segment of two equal
// points sets nothing. Along the major axis (x when |dx| >= |dy|, else y)
// pixel i, for i = 0 .. n - 1 with n = max(|dx|, |dy|), sits i steps from the
// start; its minor offset is i * m / n (m = min(|dx|, |dy|)) rounded to the
// nearest integer, an exact half rounding toward the start point. The rule
// looks the same from the start point in all eight octants, so every call
// sets the same pixels; reversing a segment may pick other pixels on ties.
//
// Only pixels inside the clip rectangle are written; the rasteriser skips
// straight to the part of a long segment that crosses the clip. It marks
// what it writes as changed on the surface, piece by piece along the
// segment, so a long diagonal marks a trail of tiles and not its bounding box.

#include <cstdint>

#include "platform/gfx/Rect.h"
#include "platform/gdi/WideGeometry.h"
#include "platform/gfx/Surface.h"

namespace platform {

class LineRasterizer {
public:
    // clip must lie within the surface.
    LineRasterizer(Surface& surface, const Rect& clip, Pixel colour);

    void Segment(WidePoint from, WidePoint to);

private:
    struct Axis {
        std::int64_t start;  // coordinate of the first pixel
        std::int64_t step;   // +1 or -1
        std::int64_t low;    // clip range along this axis, [low, high)
        std::int64_t high;
    };
    void Walk(Axis major, Axis minor, std::int64_t n, std::int64_t m, bool xMajor);
    void MarkWritten(std::int64_t firstMajor, std::int64_t firstMinor, std::int64_t lastMajor, std::int64_t lastMinor,
                     bool xMajor);

    Surface& surface_;
    Rect clip_;
    Pixel colour_;
};

}  // namespace platform
