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
// segment, so a long diagonal marks a trail of 16-pixel columns, row by row,
// and not its bounding box; where the surface keeps points it logs every
// pixel it changes as a point instead (see PointLog, ChangeRegion).

#include <cstdint>

#include "platform/gdi/WideGeometry.h"
#include "platform/gfx/Rect.h"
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
    template <typename Store>
    struct Walker;
    template <typename Store>
    void WalkOn(Walker<Store> walker, std::int64_t firstStep, std::int64_t lastStep);
    template <typename Store>
    void WalkPieces(Walker<Store>& walker, std::int64_t firstStep, std::int64_t lastStep);
    void Include(WidePoint first, WidePoint last);

    // The state of one segment's walk over the pixels of a direct surface
    // (Store a Pixel) or the indexes of an indexed one (a byte).
    template <typename Store>
    struct Walker {
        Axis major;
        Axis minor;
        std::int64_t n;
        std::int64_t m;
        bool xMajor;
        Store* pixels = nullptr;
        Store colour = 0;
        std::uint32_t* log = nullptr;  // where the next pixel written is logged as a point, when logging
        std::uint32_t point = 0;       // the walk's place as a point (see PointLog), modulo 2^32
        std::uint32_t majorPointStep = 0;
        std::uint32_t minorPointStep = 0;
        std::int64_t b = 0;  // the minor coordinate
        std::int64_t r = 0;
        std::int64_t offset = 0;
        std::int64_t majorStep = 0;
        std::int64_t minorStep = 0;

        // The pixels a run wrote, by step index and minor coordinate; firstStep < 0: none.
        struct Piece {
            std::int64_t firstStep = -1;
            std::int64_t firstMinor = 0;
            std::int64_t lastStep = -1;
            std::int64_t lastMinor = 0;
            bool leftClip = false;
        };

        void Start(std::int64_t i, std::int64_t stride);
        template <bool Log>
        Piece Run(std::int64_t i, std::int64_t last, bool entered);
        bool Inside(std::int64_t minorCoordinate) const
        {
            return minorCoordinate >= minor.low && minorCoordinate < minor.high;
        }
        // Writes the pixel at the walk's place (unless told not to), logging
        // it when Log and it changes, and moves one step on.
        template <bool Log>
        void Step(bool write = true)
        {
            if (write && (!Log || pixels[offset] != colour)) {
                pixels[offset] = colour;
                if constexpr (Log) *log++ = point;
            }
            offset += majorStep;
            if constexpr (Log) point += majorPointStep;
            r += 2 * m;
            if (r > n) {
                b += minor.step;
                offset += minorStep;
                if constexpr (Log) point += minorPointStep;
                r -= 2 * n;
            }
        }
        // `count` steps of Step<Log>() with every pixel inside the clip, except
        // that a logged walk leaves out the pixels that already have its
        // colour. The walk's state is kept in locals: stores through the pixel
        // and log pointers could otherwise change it, as far as the compiler knows.
        template <bool Log>
        void StepInside(std::int64_t count)
        {
            Store* const to = pixels;
            const Store value = colour;
            std::uint32_t* logged = log;
            std::uint32_t at = point;
            std::int64_t place = offset;
            std::int64_t remainder = r;
            std::int64_t moved = 0;  // minor steps taken
            const std::int64_t twiceM = 2 * m;
            const std::int64_t twiceN = 2 * n;
            const std::int64_t limit = n;
            const std::int64_t alongMajor = majorStep;
            const std::int64_t alongMinor = minorStep;
            const std::uint32_t pointAlongMajor = majorPointStep;
            const std::uint32_t pointAlongMinor = minorPointStep;
            for (; count > 0; --count) {
                if constexpr (Log) {
                    // A pixel that already has the colour is no change: an edge
                    // that two faces share is drawn twice.
                    if (to[place] != value) {
                        to[place] = value;
                        *logged++ = at;
                    }
                } else {
                    to[place] = value;
                }
                place += alongMajor;
                if constexpr (Log) at += pointAlongMajor;
                remainder += twiceM;
                if (remainder > limit) {
                    ++moved;
                    place += alongMinor;
                    if constexpr (Log) at += pointAlongMinor;
                    remainder -= twiceN;
                }
            }
            log = logged;
            point = at;
            offset = place;
            r = remainder;
            b += moved * minor.step;
        }
        std::int64_t MajorAt(std::int64_t i) const { return major.start + i * major.step; }
        std::int64_t MinorSteps(std::int64_t i) const;
        WidePoint PixelAt(std::int64_t i, std::int64_t minorCoordinate) const;
    };
    static constexpr std::int64_t pieceMask = ChangeRegion::tileWidth - 1;

    Surface& surface_;
    Rect clip_;
    Pixel colour_;
};

}  // namespace platform
