/*
 * Checks that a ChangeRegion collects changed pixels and hands them out as rectangles that do not
 * overlap, along with their bounding box. Pixels or rectangles go in after Reset has set the
 * surface size; Take then returns the box, fills the list and leaves the region empty. Changes are
 * kept by tile, so a rectangle may hold unchanged pixels, but it must not reach past the box. The
 * last test follows the same path through Surface, whose drawing calls mark the changes.
 */
#include "platform/gfx/ChangeRegion.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/Surface.h"

namespace platform {

// Lies in platform and not in the unnamed namespace, so that argument-dependent lookup finds it
// from inside gtest.
std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// Counts overlaps twice, so it is the covered area only for rectangles that do not overlap.
long Area(const std::vector<Rect>& areas)
{
    long sum = 0;
    for (const Rect& r : areas) sum += static_cast<long>(r.Width()) * r.Height();
    return sum;
}

// Every marked pixel lies in exactly one rectangle, and every rectangle lies
// within the bounding box.
void ExpectExactCover(const std::vector<Point>& marked, const std::vector<Rect>& areas, const Rect& bounds)
{
    for (const Rect& r : areas) {
        EXPECT_FALSE(r.IsEmpty());
        // Cutting r to the bounds leaves it unchanged only if it lies within them.
        EXPECT_EQ(r.Intersect(bounds), r) << r;
    }
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            EXPECT_TRUE(areas[i].Intersect(areas[j]).IsEmpty()) << areas[i] << " and " << areas[j];
        }
    }
    for (Point p : marked) {
        int holding = 0;
        for (const Rect& r : areas) holding += r.Contains(p) ? 1 : 0;
        EXPECT_EQ(holding, 1) << p.x << ", " << p.y;
    }
}

struct Case {
    const char* name;
    std::vector<Point> pixels;
    std::vector<Rect> expected;
};

TEST(ChangeRegion, HandsOutRunsOfTilesJoinedAcrossSmallGapsAndDownTheRows)
{
    // The expected values fit tiles 16 pixels wide and 4 rows high. Sides are tile edges cut to
    // the box: a run from pixel 5 starts at the box's left side, 5, and ends at its tile's edge,
    // 16. Tile columns 0 and 4 have three empty tiles between them and are joined; columns 0 and 5
    // have four and are not.
    const Case cases[] = {
        { "one pixel: its own box", { { 37, 21 } }, { { 37, 21, 38, 22 } } },
        { "two pixels in one tile: their box", { { 33, 17 }, { 40, 19 } }, { { 33, 17, 41, 20 } } },
        { "one tile column, rows apart: two rectangles",
          { { 33, 17 }, { 40, 30 } },
          { { 33, 17, 41, 18 }, { 33, 30, 41, 31 } } },
        { "a dot between others: the one row of its tile that changed",
          { { 5, 1 }, { 100, 6 }, { 200, 10 } },
          { { 5, 1, 16, 2 }, { 96, 6, 112, 7 }, { 192, 10, 201, 11 } } },
        { "three tiles apart: joined", { { 5, 5 }, { 4 * 16 + 2, 5 } }, { { 5, 5, 67, 6 } } },
        { "four tiles apart: two runs", { { 5, 5 }, { 5 * 16 + 2, 5 } }, { { 5, 5, 16, 6 }, { 80, 5, 83, 6 } } },
        { "one column of tiles down three rows: one rectangle",
          { { 20, 3 }, { 25, 5 }, { 30, 9 } },
          { { 20, 3, 31, 10 } } },
        { "rows over other columns: a rectangle each", { { 3, 3 }, { 40, 5 } }, { { 3, 3, 16, 4 }, { 32, 5, 41, 6 } } },
        { "across the 64th tile column", { { 63 * 16 + 8, 2 }, { 64 * 16 + 1, 3 } }, { { 1016, 2, 1026, 4 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeRegion region;
        region.Reset(1920, 1080);
        for (Point p : c.pixels) region.AddPixel(p.x, p.y);
        std::vector<Rect> areas;
        Rect bounds = region.Take(&areas);
        EXPECT_EQ(areas, c.expected);
        ExpectExactCover(c.pixels, areas, bounds);
        EXPECT_TRUE(region.IsEmpty());
        std::vector<Rect> again;
        EXPECT_TRUE(region.Take(&again).IsEmpty());
        EXPECT_TRUE(again.empty());
    }
}

TEST(ChangeRegion, AddedRectanglesEndAtTheSurfaceAndAtTheirBox)
{
    ChangeRegion region;
    region.Reset(100, 50);  // the last tiles are partial
    region.Add({ 90, 40, 100, 50 });
    region.Add({ 0, 0, 3, 2 });
    std::vector<Rect> areas;
    EXPECT_EQ(region.Take(&areas), (Rect { 0, 0, 100, 50 }));
    // The rectangle added at 90 widens to the tile edge at 80, while its right side stops at the
    // surface's edge at 100 and not at the tile's at 112.
    EXPECT_EQ(areas, (std::vector<Rect> { { 0, 0, 16, 2 }, { 80, 40, 100, 50 } }));

    region.Add({ 0, 0, 100, 50 });
    areas.clear();
    region.Take(&areas);
    EXPECT_EQ(areas, (std::vector<Rect> { { 0, 0, 100, 50 } }));
}

// Scattered dots and lines over a full-size screen: what is handed out holds
// every marked pixel once and is a small part of the bounding box.
TEST(ChangeRegion, ScatteredPixelsAreCoveredOnceByMuchLessThanTheirBox)
{
    // The seed is fixed, but the standard leaves the numbers drawn by the distribution to the
    // library, so the checks do not depend on exact positions.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(400, 1500);
    std::uniform_int_distribution<int> y(100, 1000);
    ChangeRegion region;
    region.Reset(1920, 1080);
    std::vector<Point> marked;
    for (int i = 0; i < 250; ++i) {
        Point p { x(random), y(random) };
        marked.push_back(p);
        region.AddPixel(p.x, p.y);
    }
    std::vector<Rect> areas;
    Rect bounds = region.Take(&areas);
    ExpectExactCover(marked, areas, bounds);
    long box = static_cast<long>(bounds.Width()) * bounds.Height();
    EXPECT_LT(Area(areas) * 5, box) << Area(areas) << " of " << box;
}

TEST(ChangeRegion, ASurfaceHandsOutWhatItsDrawingChanged)
{
    Surface surface(640, 480);
    // Discards anything the new surface already reports, so that what follows comes from the
    // drawing calls alone.
    surface.TakeChanged();
    surface.Set(10, 10, 1);
    surface.Xor(600, 400, 1);
    surface.Fill({ 300, 200, 310, 204 }, 2);
    surface.Set(-1, 5, 1);  // outside: nothing changed
    std::vector<Rect> areas;
    EXPECT_EQ(surface.TakeChanged(&areas), (Rect { 10, 10, 601, 401 }));
    // Whole tile columns, from the first row that changed to the last, cut to the box.
    EXPECT_EQ(areas, (std::vector<Rect> { { 10, 10, 16, 11 }, { 288, 200, 320, 204 }, { 592, 400, 601, 401 } }));
    EXPECT_TRUE(surface.Changed().IsEmpty());

    surface.Resize(32, 16);
    areas.clear();
    // Resizing marks the whole new surface as changed, with nothing drawn on it yet.
    EXPECT_EQ(surface.TakeChanged(&areas), (Rect { 0, 0, 32, 16 }));
    EXPECT_EQ(areas, (std::vector<Rect> { { 0, 0, 32, 16 } }));
}

}  // namespace
}  // namespace platform
