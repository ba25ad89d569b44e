// Polyline: which pixels a segment sets (Bresenham from the first
// point toward the second, ties rounding toward the start, the end point
// left out), and erasing by drawing the same outline again in black.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "DrawingFixture.h"
#include "platform/gfx/PointLog.h"

namespace gditest {

namespace {

class Lines : public DrawingFixture {
protected:
    Lines() : DrawingFixture(24, 24) {}
};

struct LineCase {
    const char* name;
    POINT from;
    POINT to;
    std::vector<POINT> pixels;  // in drawing order
};

std::vector<POINT> Sorted(std::vector<POINT> points)
{
    std::sort(points.begin(), points.end(),
              [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return points;
}

TEST_F(Lines, EachSegmentSetsTheDocumentedPixelsAndLeavesItsEndOut)
{
    const std::vector<LineCase> cases = {
        // One per octant, all with ties (i * m / n = k + 1/2 at odd i): a tie
        // keeps the minor coordinate nearer the start.
        { "east-south-east", { 10, 10 }, { 14, 12 }, { { 10, 10 }, { 11, 10 }, { 12, 11 }, { 13, 11 } } },
        { "south-south-east", { 10, 10 }, { 12, 14 }, { { 10, 10 }, { 10, 11 }, { 11, 12 }, { 11, 13 } } },
        { "south-south-west", { 10, 10 }, { 8, 14 }, { { 10, 10 }, { 10, 11 }, { 9, 12 }, { 9, 13 } } },
        { "west-south-west", { 10, 10 }, { 6, 12 }, { { 10, 10 }, { 9, 10 }, { 8, 11 }, { 7, 11 } } },
        { "west-north-west", { 10, 10 }, { 6, 8 }, { { 10, 10 }, { 9, 10 }, { 8, 9 }, { 7, 9 } } },
        { "north-north-west", { 10, 10 }, { 8, 6 }, { { 10, 10 }, { 10, 9 }, { 9, 8 }, { 9, 7 } } },
        { "north-north-east", { 10, 10 }, { 12, 6 }, { { 10, 10 }, { 10, 9 }, { 11, 8 }, { 11, 7 } } },
        { "east-north-east", { 10, 10 }, { 14, 8 }, { { 10, 10 }, { 11, 10 }, { 12, 9 }, { 13, 9 } } },
        // Without ties: plain nearest rounding.
        { "shallow", { 10, 10 }, { 15, 12 }, { { 10, 10 }, { 11, 10 }, { 12, 11 }, { 13, 11 }, { 14, 12 } } },
        { "steep",
          { 10, 10 },
          { 13, 17 },
          { { 10, 10 }, { 10, 11 }, { 11, 12 }, { 11, 13 }, { 12, 14 }, { 12, 15 }, { 13, 16 } } },
        { "horizontal", { 10, 10 }, { 14, 10 }, { { 10, 10 }, { 11, 10 }, { 12, 10 }, { 13, 10 } } },
        { "vertical", { 10, 10 }, { 10, 7 }, { { 10, 10 }, { 10, 9 }, { 10, 8 } } },
        { "diagonal", { 10, 10 }, { 7, 13 }, { { 10, 10 }, { 9, 11 }, { 8, 12 } } },
        { "one step", { 10, 10 }, { 11, 10 }, { { 10, 10 } } },
        { "single point", { 10, 10 }, { 10, 10 }, {} },
    };
    HGDIOBJ old = SelectNewPen(dc, white);
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        surface.Fill(surface.Bounds(), 0);
        POINT segment[2] = { c.from, c.to };
        EXPECT_TRUE(Polyline(dc, segment, 2));
        EXPECT_EQ(LitPixels(surface), Sorted(c.pixels));
    }
    DeleteObject(SelectObject(dc, old));
}

TEST_F(Lines, AClosedOutlineSetsEachCornerOnceAndNotItsLastPoint)
{
    SelectNewPen(dc, red);
    POINT square[5] = { { 2, 2 }, { 8, 2 }, { 8, 6 }, { 2, 6 }, { 2, 2 } };
    ASSERT_TRUE(Polyline(dc, square, 5));

    std::vector<std::string> picture = Picture(surface);
    picture.resize(8);
    for (std::string& row : picture) row.resize(10);
    EXPECT_EQ(picture, (std::vector<std::string> {
                           "..........",
                           "..........",
                           "..rrrrrrr.",
                           "..r.....r.",
                           "..r.....r.",
                           "..r.....r.",
                           "..rrrrrrr.",
                           "..........",
                       }));

    // An open polyline of three points leaves its third point out.
    surface.Fill(surface.Bounds(), 0);
    POINT open[3] = { { 2, 2 }, { 5, 2 }, { 5, 4 } };
    Polyline(dc, open, 3);
    EXPECT_EQ(LitPixels(surface), (std::vector<POINT> { { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 }, { 5, 3 } }));
}

TEST_F(Lines, TooFewPointsDrawNothing)
{
    SelectNewPen(dc, red);
    POINT one[1] = { { 3, 3 } };
    EXPECT_FALSE(Polyline(dc, one, 1));
    EXPECT_FALSE(Polyline(dc, nullptr, 4));
    EXPECT_TRUE(LitPixels(surface).empty());
}

// A small generator of its own, so the figures do not depend on the program's.
class Figures {
public:
    POINT Next()
    {
        LONG x = static_cast<LONG>(Step() % 30) - 3;
        LONG y = static_cast<LONG>(Step() % 30) - 3;
        return { x, y };
    }

private:
    std::uint32_t Step()
    {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 16;
    }
    std::uint32_t state_ = 7;
};

std::vector<POINT> Outline(Figures& figures, int corners)
{
    std::vector<POINT> outline;
    for (int i = 0; i < corners; ++i) outline.push_back(figures.Next());
    outline.push_back(outline.front());
    return outline;
}

TEST_F(Lines, RedrawingOutlinesInBlackErasesThemExactly)
{
    Figures figures;
    std::vector<std::vector<POINT>> first;
    std::vector<std::vector<POINT>> second;
    for (int face = 0; face < 12; ++face) first.push_back(Outline(figures, 3 + face % 6));
    for (int face = 0; face < 12; ++face) second.push_back(Outline(figures, 3 + face % 6));

    auto draw = [&](const std::vector<std::vector<POINT>>& faces, COLORREF colour) {
        HGDIOBJ old = SelectNewPen(dc, colour);
        for (const std::vector<POINT>& face : faces) Polyline(dc, face.data(), static_cast<int>(face.size()));
        DeleteObject(SelectObject(dc, old));
    };

    // Two ticks: erase what the first drew, draw the second.
    draw(first, green);
    ASSERT_FALSE(LitPixels(surface).empty());
    draw(first, black);
    EXPECT_TRUE(LitPixels(surface).empty());
    draw(second, green);
    std::vector<std::string> afterTicks = Picture(surface);

    surface.Fill(surface.Bounds(), 0);
    draw(second, green);
    EXPECT_EQ(afterTicks, Picture(surface));
}

// The rule written out directly, one pixel at a time, as a reference for the
// rasteriser's incremental walk and its skipping to the clip.
std::vector<POINT> ReferencePixels(POINT from, POINT to, const platform::Rect& clip)
{
    std::int64_t dx = std::int64_t { to.x } - from.x;
    std::int64_t dy = std::int64_t { to.y } - from.y;
    std::int64_t n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    std::int64_t m = std::min(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    std::vector<POINT> pixels;
    for (std::int64_t i = 0; i < n; ++i) {
        std::int64_t k = (2 * i * m + n - 1) / (2 * n);
        std::int64_t major = i * ((xMajor ? dx : dy) < 0 ? -1 : 1);
        std::int64_t minor = k * ((xMajor ? dy : dx) < 0 ? -1 : 1);
        std::int64_t x = from.x + (xMajor ? major : minor);
        std::int64_t y = from.y + (xMajor ? minor : major);
        if (clip.Contains({ static_cast<int>(x), static_cast<int>(y) }))
            pixels.push_back({ static_cast<LONG>(x), static_cast<LONG>(y) });
    }
    return Sorted(pixels);
}

TEST_F(Lines, LongSegmentsFarOutsideTheSurfaceSetTheSamePixelsAsTheRule)
{
    const std::vector<std::pair<POINT, POINT>> segments = {
        { { -700000, -37 }, { 900000, 41 } },
        { { 900000, 20 }, { -700000, -3 } },
        { { 5, -400000 }, { 17, 300000 } },
        { { 13, 250001 }, { 2, -250000 } },
        { { -100000, -100000 }, { 100000, 100000 } },
        { { -3, 12 }, { 30, 12 } },
        { { 40, 40 }, { 50, 60 } },  // never crosses the surface
    };
    SelectNewPen(dc, white);
    for (const auto& [from, to] : segments) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        surface.Fill(surface.Bounds(), 0);
        POINT segment[2] = { from, to };
        Polyline(dc, segment, 2);
        EXPECT_EQ(LitPixels(surface), ReferencePixels(from, to, surface.Bounds()));
    }
}

TEST_F(Lines, APolylineMarksWhatItChangedAndAHollowPenDrawsNothing)
{
    SelectNewPen(dc, red);
    POINT segment[3] = { { 3, 4 }, { 9, 7 }, { 9, 2 } };
    Polyline(dc, segment, 3);
    EXPECT_EQ(surface.TakeChanged(), (platform::Rect { 3, 3, 10, 8 }));

    surface.Fill(surface.Bounds(), 0);
    surface.TakeChanged();
    SelectObject(dc, GetStockObject(NULL_PEN));
    Polyline(dc, segment, 3);
    SelectObject(dc, CreatePen(PS_NULL, 1, red));
    Polyline(dc, segment, 3);
    EXPECT_TRUE(LitPixels(surface).empty());
    EXPECT_TRUE(surface.TakeChanged().IsEmpty());
}

class LongLines : public DrawingFixture {
protected:
    LongLines() : DrawingFixture(800, 600) {}
    ~LongLines() override { platform::PointLog::KeepPoints(false); }

    // Draws each segment in white on a black surface whose changes were just
    // taken, through the surface's context and through one clipped to part of
    // it, and then checks it.
    void DrawEach(const std::vector<std::pair<POINT, POINT>>& segments, const std::function<void()>& check)
    {
        SelectNewPen(dc, white);
        HDC clipped = MakeContext({ 0, 0 }, { 100, 50, 700, 550 });
        SelectNewPen(clipped, white);
        for (HDC drawOn : { dc, clipped }) {
            for (const auto& [from, to] : segments) {
                SCOPED_TRACE(testing::Message() << from << " to " << to << (drawOn == clipped ? " clipped" : ""));
                surface.Fill(surface.Bounds(), 0);
                surface.TakeChanged();
                POINT segment[2] = { from, to };
                Polyline(drawOn, segment, 2);
                check();
            }
        }
    }
    void CheckTrails();
};

// A long line marks a trail of tiles along itself, not its bounding box, and
// the trail holds every pixel it set, clipped or not; where the surface keeps
// points, the trail is made from them when the rectangles are taken.
TEST_F(LongLines, ASegmentMarksEveryPixelItSetsAndLittleOfItsBox)
{
    for (bool keepPoints : { false, true }) {
        SCOPED_TRACE(keepPoints ? "points kept" : "no points");
        platform::PointLog::KeepPoints(keepPoints);
        CheckTrails();
    }
}

void LongLines::CheckTrails()
{
    const std::vector<std::pair<POINT, POINT>> segments = {
        { { 5, 7 }, { 790, 590 } },        // x major
        { { 700, 3 }, { 90, 598 } },       // nearly y major
        { { 400, 10 }, { 420, 590 } },     // steep
        { { -900, 700 }, { 1500, -80 } },  // crosses the surface from far outside
    };
    DrawEach(segments, [&] {
        std::vector<platform::Rect> areas;
        platform::Rect box = surface.TakeChanged(&areas);
        long marked = 0;
        for (const platform::Rect& r : areas) marked += static_cast<long>(r.Width()) * r.Height();
        std::vector<POINT> lit = LitPixels(surface);
        ASSERT_FALSE(lit.empty());
        for (const POINT& p : lit) {
            bool held = std::any_of(areas.begin(), areas.end(), [&p](const platform::Rect& r) {
                return r.Contains({ p.x, p.y });
            });
            EXPECT_TRUE(held) << p;
            EXPECT_TRUE(box.Contains({ p.x, p.y })) << p;
        }
        // A steep line's box is a few tiles wide: it has little to save.
        if (box.Width() > 64) {
            EXPECT_LT(marked * 4, static_cast<long>(box.Width()) * box.Height());
        }
    });
}

// Where the surface keeps points, a segment logs every pixel it sets, once,
// clipped or not, and nothing it does not set.
TEST_F(LongLines, WhereTheSurfaceKeepsPointsASegmentLogsExactlyThePixelsItSets)
{
    const std::vector<std::pair<POINT, POINT>> segments = {
        { { 5, 7 }, { 790, 590 } },       { { 700, 3 }, { 90, 598 } },   { { 420, 590 }, { 400, 10 } },
        { { -900, 700 }, { 1500, -80 } }, { { 30, 300 }, { 770, 300 } },
    };
    platform::PointLog::KeepPoints(true);
    platform::PointLog log;
    DrawEach(segments, [&] {
        std::vector<platform::Rect> areas;
        platform::Rect box = surface.TakeChanged(&areas, &log);
        ASSERT_TRUE(log.IsComplete());
        EXPECT_EQ(areas, std::vector<platform::Rect> { box }) << "with the points, the box alone";
        platform::Rect lit;
        for (const POINT& p : LitPixels(surface)) lit = lit.Union({ p.x, p.y, p.x + 1, p.y + 1 });
        EXPECT_EQ(box, lit);
        ASSERT_EQ(log.Colours().size(), 1u);
        std::vector<POINT> logged;
        const platform::PointLog::ColourList& list = log.Colours()[0];
        for (std::size_t i = 0; i < list.count; ++i) {
            logged.push_back({ static_cast<LONG>(list.points[i] & 0xFFFF), static_cast<LONG>(list.points[i] >> 16) });
        }
        EXPECT_EQ(Sorted(logged), Sorted(LitPixels(surface)));
    });
}

// A pixel that already has the pen's colour is no change: drawn again, a
// segment logs nothing, and a segment across it logs only what it changed.
TEST_F(LongLines, ALoggedSegmentLeavesOutThePixelsThatAlreadyHaveItsColour)
{
    platform::PointLog::KeepPoints(true);
    SelectNewPen(dc, white);
    surface.TakeChanged();
    POINT across[2] = { { 10, 300 }, { 790, 300 } };
    Polyline(dc, across, 2);
    platform::PointLog log;
    surface.TakeChanged(nullptr, &log);
    ASSERT_EQ(log.Colours().size(), 1u);
    EXPECT_EQ(log.Colours()[0].count, 780u);

    Polyline(dc, across, 2);
    POINT down[2] = { { 400, 10 }, { 400, 590 } };
    Polyline(dc, down, 2);
    surface.TakeChanged(nullptr, &log);
    ASSERT_TRUE(log.IsComplete());
    ASSERT_EQ(log.Colours().size(), 1u);
    EXPECT_EQ(log.Colours()[0].count, 579u) << "the crossing pixel was white already";
}

}  // namespace

}  // namespace gditest
