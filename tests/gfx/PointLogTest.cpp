/*
 * Checks that a surface logs pixels set one at a time, grouped by colour, and that its changed
 * rectangles cover those pixels whenever the log cannot be used. The fixture turns the
 * process-wide KeepPoints switch on for each test and off again after it. A test gets a surface
 * from Kept, which has already been taken once, changes it, and takes the changes with Taken or
 * TakeChanged. It then looks at whether the log is complete, which colour lists it holds and
 * whether they are in order.
 */
#include "platform/gfx/PointLog.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/Surface.h"

namespace platform {
namespace {

using Points = std::vector<std::pair<int, int>>;

Points Decoded(const PointLog::ColourList& list)
{
    // A logged point packs x into the low 16 bits and y into the bits above, so { 5, 31 } is
    // stored as 0x1F0005. Unpacking to pairs lets the tests compare lists in the order the pixels
    // were set.
    Points points;
    for (std::size_t i = 0; i < list.count; ++i) points.emplace_back(list.points[i] & 0xFFFF, list.points[i] >> 16);
    return points;
}

// The pixels that some rectangle of `areas` holds.
struct Held {
    std::vector<Rect> areas;
    bool Contains(Point p) const
    {
        // With no areas at all this gives false, so a take that reports no rectangles fails the
        // checks below.
        return std::any_of(areas.begin(), areas.end(), [&p](const Rect& r) { return r.Contains(p); });
    }
};

class PointLogs : public testing::Test {
protected:
    void SetUp() override { PointLog::KeepPoints(true); }
    // The switch is static and outlives the fixture, so it must be put back or tests that run
    // later in the same process would start with it on.
    void TearDown() override { PointLog::KeepPoints(false); }

    // A surface whose log keeps points from now on.
    Surface Kept(int width = 64, int height = 32)
    {
        Surface surface(width, height);
        // A new surface's first take gives an incomplete log, because its earlier changes are not
        // known. Taking once here discards that state, and the log is usable from the next Set on.
        surface.TakeChanged();
        return surface;
    }
    PointLog Taken(Surface& surface)
    {
        PointLog log;
        surface.TakeChanged(nullptr, &log);
        return log;
    }
};

TEST_F(PointLogs, HoldPixelsSetOneByOneByColourInTheOrderSet)
{
    Surface surface = Kept();
    surface.Set(1, 2, 0xFF0000);
    surface.Set(3, 4, 0x00FF00);
    surface.Set(5, 31, 0xFF0000);
    surface.Set(64, 0, 0xFF0000);  // outside: nothing set, nothing logged
    PointLog log = Taken(surface);
    ASSERT_TRUE(log.IsComplete());
    ASSERT_EQ(log.Colours().size(), 2u);
    EXPECT_EQ(log.Colours()[0].colour, 0xFF0000u);
    EXPECT_EQ(Decoded(log.Colours()[0]), (Points { { 1, 2 }, { 5, 31 } }));
    EXPECT_EQ(log.Colours()[1].colour, 0x00FF00u);
    EXPECT_EQ(Decoded(log.Colours()[1]), (Points { { 3, 4 } }));

    // The next take starts afresh, and hands the emptied lists back.
    surface.Set(7, 8, 0x0000FF);
    // The log passed in still holds the two colours of the first take. Finding one list afterwards
    // shows that the old contents are replaced, not added to.
    surface.TakeChanged(nullptr, &log);
    ASSERT_TRUE(log.IsComplete());
    ASSERT_EQ(log.Colours().size(), 1u);
    EXPECT_EQ(Decoded(log.Colours()[0]), (Points { { 7, 8 } }));
    surface.TakeChanged(nullptr, &log);
    // Complete and empty means that nothing changed, which differs from incomplete, where the
    // points cannot be relied on.
    EXPECT_TRUE(log.IsComplete());
    EXPECT_TRUE(log.Colours().empty());
}

// Anything that is not a pixel set one by one, or more than a log holds,
// leaves the log incomplete until the next take.
TEST_F(PointLogs, AnyOtherChangeOrTooMuchMakesTheLogIncompleteUntilTheNextTake)
{
    const std::vector<std::pair<const char*, std::function<void(Surface&)>>> changes = {
        { "a fill",
          [](Surface& s) {
              s.Fill({ 0, 0, 2, 2 }, 0xFFFFFF);
          } },
        { "an inverted pixel", [](Surface& s) { s.Xor(3, 3, 0xFFFFFF); } },
        { "an area marked",
          [](Surface& s) {
              s.MarkChanged({ 0, 0, 1, 1 });
          } },
        { "a resize", [](Surface& s) { s.Resize(70, 30); } },
        { "too many colours",
          [](Surface& s) {
              // The colours 1 to maxColours + 1 are all different, so this is one colour too many
              // whatever was set before.
              for (std::uint32_t c = 1; c <= PointLog::maxColours + 1; ++c) s.Set(0, 0, c);
          } },
        { "too many points",
          [](Surface& s) {
              // The same pixel in the same colour takes a new entry each time: repeats are not
              // merged, so maxPoints + 1 of them overflow the log.
              for (std::size_t i = 0; i <= PointLog::maxPoints; ++i) s.Set(1, 1, 0xFF);
          } },
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Surface surface = Kept();
        surface.Set(1, 1, 0xFF);
        change(surface);
        // A pixel set after the spoiling change must not make the log look complete again. Only
        // the take does that, as the second Set and take show.
        surface.Set(2, 2, 0xFF);
        EXPECT_FALSE(Taken(surface).IsComplete());
        surface.Set(2, 2, 0xFF);
        EXPECT_TRUE(Taken(surface).IsComplete());
    }
}

// In order: no colour used again once another was; the next take starts in order.
TEST_F(PointLogs, AreInOrderWhileNoColourComesBackAfterAnother)
{
    // Each case lists the colours set one after another. In { 0, 0xFF00, 0 } the colour 0 returns
    // after another one, so playing the lists back colour by colour would lose which came last.
    const std::vector<std::pair<std::vector<std::uint32_t>, bool>> cases = {
        { {}, true },
        { { 0, 0, 0xFF00 }, true },
        { { 0, 0xFF00, 0xFF00, 0xFF }, true },
        { { 0, 0xFF00, 0 }, false },
        { { 0, 0xFF00, 0xFF, 0xFF00 }, false },
    };
    for (const auto& [colours, inOrder] : cases) {
        SCOPED_TRACE(testing::PrintToString(colours));
        Surface surface = Kept();
        for (std::uint32_t colour : colours) surface.Set(1, 1, colour);
        PointLog log = Taken(surface);
        EXPECT_TRUE(log.IsComplete());
        EXPECT_EQ(log.InOrder(), inOrder);
        surface.Set(1, 1, 0);
        EXPECT_TRUE(Taken(surface).InOrder());
    }
}

// Logged pixels are not marked as they are set: wherever the points are not
// handed out, the rectangles must still hold them.
TEST_F(PointLogs, LoggedPixelsAreInTheRectanglesWhereverThePointsAreNotHandedOut)
{
    const std::vector<std::pair<const char*, std::function<Held(Surface&)>>> takes = {
        { "taken without points",
          [](Surface& s) {
              std::vector<Rect> areas;
              s.TakeChanged(&areas);
              return Held { areas };
          } },
        { "a fill after them",
          [](Surface& s) {
              // The filled rectangle is the single pixel { 60, 30 }, since right and bottom are
              // exclusive. The two pixels checked below can therefore be covered only if the
              // logged points were turned into rectangles.
              s.Fill({ 60, 30, 61, 31 }, 0xFF);
              std::vector<Rect> areas;
              PointLog log;
              s.TakeChanged(&areas, &log);
              EXPECT_FALSE(log.IsComplete());
              return Held { areas };
          } },
        { "a copy of the surface",
          [](Surface& s) {
              Surface copy;
              copy = s;  // surfaces are copied by assignment only
              // Taking from the original first shows that the copy has its own record of changes,
              // which this take does not empty.
              s.TakeChanged();
              std::vector<Rect> areas;
              PointLog log;
              copy.TakeChanged(&areas, &log);
              EXPECT_FALSE(log.IsComplete());
              return Held { areas };
          } },
    };
    for (const auto& [name, take] : takes) {
        SCOPED_TRACE(name);
        Surface surface = Kept();
        surface.Set(3, 5, 0xFF0000);
        surface.Set(40, 20, 0x00FF00);
        Held cover = take(surface);
        EXPECT_TRUE(cover.Contains({ 3, 5 }));
        EXPECT_TRUE(cover.Contains({ 40, 20 }));
        // The point { 20, 12 } lies in the box around { 3, 5 } and { 40, 20 } but away from both,
        // so one merged rectangle would fail here.
        EXPECT_FALSE(cover.Contains({ 20, 12 })) << "the rectangles are the marked tiles, not the box";
    }
}

TEST_F(PointLogs, KeepNothingUnlessAskedOrWhereAPointCannotHoldTheCoordinates)
{
    Surface fresh(64, 32);  // never taken: what it changed before is not known
    fresh.Set(1, 1, 0xFF);
    EXPECT_FALSE(Taken(fresh).IsComplete());

    // Columns run up to maxCoordinate + 1, one more than a point can hold. The pixel set is at x =
    // 1, which would fit, so it is the surface's size that rules out keeping points.
    Surface wide = Kept(PointLog::maxCoordinate + 2, 1);
    wide.Set(1, 0, 0xFF);
    EXPECT_FALSE(Taken(wide).IsComplete());

    Surface kept = Kept();
    Surface copy;
    copy = kept;  // surfaces are copied by assignment only
    copy.Set(1, 1, 0xFF);
    EXPECT_FALSE(Taken(copy).IsComplete()) << "a copy";

    PointLog::KeepPoints(false);
    // This take starts a new period with the switch off, so the Set that follows is not kept as a
    // point.
    kept.TakeChanged();
    kept.Set(1, 1, 0xFF);
    EXPECT_FALSE(Taken(kept).IsComplete());
}

}  // namespace
}  // namespace platform
