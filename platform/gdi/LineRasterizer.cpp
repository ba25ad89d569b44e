#include "platform/gdi/LineRasterizer.h"

#include <algorithm>
#include <optional>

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
    StepRange range = step > 0 ? StepRange { low - start, high - 1 - start }
                               : StepRange { start - (high - 1), start - low };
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

    if (surface_.IsIndexed()) {
        // Indexes stand for colours one for one: the walk writes the colour's index.
        int index = surface_.IndexFor(colour_);
        if (index >= 0) {
            Walker<std::uint8_t> walker { major, minor, n, m, xMajor };
            walker.pixels = surface_.IndexRow(0);
            walker.colour = static_cast<std::uint8_t>(index);
            WalkOn(walker, steps.first, steps.last);
            return;
        }
    }
    Walker<Pixel> walker { major, minor, n, m, xMajor };
    walker.pixels = surface_.Row(0);
    walker.colour = colour_;
    WalkOn(walker, steps.first, steps.last);
}

template <typename Store>
void LineRasterizer::WalkOn(Walker<Store> walker, std::int64_t firstStep, std::int64_t lastStep)
{
    walker.Start(firstStep, surface_.Width());
    PointLog& points = surface_.Changes().Points();
    walker.log = points.Next(colour_, static_cast<std::size_t>(lastStep - firstStep + 1));
    if (walker.log != nullptr) {
        // Logged pixels are not marked: the segment is one run.
        typename Walker<Store>::Piece run = walker.template Run<true>(firstStep, lastStep, false);
        points.Added(walker.log);
        if (run.firstStep >= 0)
            Include(walker.PixelAt(run.firstStep, run.firstMinor), walker.PixelAt(run.lastStep, run.lastMinor));
    } else {
        WalkPieces(walker, firstStep, lastStep);
    }
}

// The walk goes in pieces of 16 steps, aligned to the surface's change map:
// along x a piece is one 16-pixel column wide, along y it is 16 rows of one
// or two columns. Each piece marks the columns of the rows it wrote.
template <typename Store>
void LineRasterizer::WalkPieces(Walker<Store>& walker, std::int64_t firstStep, std::int64_t lastStep)
{
    ChangeRegion& changes = surface_.Changes();
    std::optional<WidePoint> firstWritten;  // the first and last pixels written
    WidePoint lastWritten {};
    for (std::int64_t i = firstStep; i <= lastStep;) {
        std::int64_t a = walker.MajorAt(i);
        std::int64_t toPieceEnd = walker.major.step > 0 ? pieceMask - (a & pieceMask) : (a & pieceMask);
        std::int64_t pieceLast = std::min(lastStep, i + toPieceEnd);
        typename Walker<Store>::Piece piece = walker.template Run<false>(i, pieceLast, firstWritten.has_value());
        if (piece.firstStep >= 0) {
            WidePoint from = walker.PixelAt(piece.firstStep, piece.firstMinor);
            WidePoint to = walker.PixelAt(piece.lastStep, piece.lastMinor);
            // Both coordinates run one way along a segment, so the first and
            // last pixels of a piece span all of it.
            changes.AddColumns(static_cast<int>(std::min(from.x, to.x)), static_cast<int>(std::min(from.y, to.y)),
                               static_cast<int>(std::max(from.x, to.x)), static_cast<int>(std::max(from.y, to.y)));
            if (!firstWritten) firstWritten = from;
            lastWritten = to;
        }
        if (piece.leftClip) break;
        i = pieceLast + 1;
    }
    if (firstWritten) Include(*firstWritten, lastWritten);
}

// Grows the surface's bounding box of changes over a segment's pixels from first to last.
void LineRasterizer::Include(WidePoint first, WidePoint last)
{
    surface_.Changes().Include(
        { static_cast<int>(std::min(first.x, last.x)), static_cast<int>(std::min(first.y, last.y)),
          static_cast<int>(std::max(first.x, last.x)) + 1, static_cast<int>(std::max(first.y, last.y)) + 1 });
}

// k(i) = round-half-down(i * m / n): how far the minor coordinate has moved at step i.
template <typename Store>
std::int64_t LineRasterizer::Walker<Store>::MinorSteps(std::int64_t i) const
{
    return static_cast<std::int64_t>((Wide { 2 } * i * m + n - 1) / (Wide { 2 } * n));
}

template <typename Store>
WidePoint LineRasterizer::Walker<Store>::PixelAt(std::int64_t i, std::int64_t minorCoordinate) const
{
    std::int64_t a = MajorAt(i);
    return xMajor ? WidePoint { a, minorCoordinate } : WidePoint { minorCoordinate, a };
}

// Places the walk at step i: its minor coordinate, remainder and pixel offset.
// (The offset may lie outside the surface while the minor coordinate is
// outside the clip; it is only used inside.)
template <typename Store>
void LineRasterizer::Walker<Store>::Start(std::int64_t i, std::int64_t stride)
{
    std::int64_t k = MinorSteps(i);
    r = static_cast<std::int64_t>(Wide { 2 } * i * m - Wide { 2 } * k * n);
    b = minor.start + k * minor.step;
    std::int64_t a = MajorAt(i);
    majorStep = xMajor ? major.step : major.step * stride;
    minorStep = xMajor ? minor.step * stride : minor.step;
    offset = xMajor ? b * stride + a : a * stride + b;
    // The point is the offset in a surface 2^16 pixels wide.
    constexpr std::int64_t pointStride = std::int64_t { 1 } << 16;
    majorPointStep = static_cast<std::uint32_t>(xMajor ? major.step : major.step * pointStride);
    minorPointStep = static_cast<std::uint32_t>(xMajor ? minor.step * pointStride : minor.step);
    point = static_cast<std::uint32_t>(xMajor ? b * pointStride + a : a * pointStride + b);
}

// Sets the pixels of steps [i, last]: one store and a few additions a pixel.
// The minor coordinate only ever moves one way, so the pixels inside the
// clip form one run of steps; a piece that lies inside the clip all along
// needs no test per pixel.
template <typename Store>
template <bool Log>
typename LineRasterizer::Walker<Store>::Piece LineRasterizer::Walker<Store>::Run(std::int64_t i, std::int64_t last,
                                                                                 bool entered)
{
    Piece piece;
    std::int64_t reach = b + (last - i) * minor.step;  // the minor coordinate can move no further
    if (!Inside(reach)) reach = minor.start + MinorSteps(last) * minor.step;  // where it ends
    if (Inside(b) && Inside(reach)) {
        piece.firstStep = i;
        piece.firstMinor = b;
        StepInside<Log>(last - i);
        piece.lastStep = last;
        piece.lastMinor = b;
        StepInside<Log>(1);
        return piece;
    }
    for (; i <= last; ++i) {
        if (Inside(b)) {
            if (piece.firstStep < 0) {
                piece.firstStep = i;
                piece.firstMinor = b;
            }
            piece.lastStep = i;
            piece.lastMinor = b;
        } else if (entered || piece.firstStep >= 0) {
            piece.leftClip = true;  // left the clip for good
            return piece;
        }
        Step<Log>(Inside(b));
    }
    return piece;
}

}  // namespace platform
