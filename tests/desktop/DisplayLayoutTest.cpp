/*
 * Checks how display rectangles in SDL's coordinates become the platform's desktop, whose origin
 * is the primary's top left corner. A table of arrangements tests the desktop's extent and the way
 * back to SDL; a second test follows single points.
 */
#include "platform/sdl/DisplayLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct LayoutCase {
    const char* name;
    std::vector<Rect> displays;  // SDL's coordinates, the primary first
    // The primary's top left corner in SDL's coordinates, which is what the layout subtracts.
    Point origin;
    Rect desktop;  // the platform's: every display
};

TEST(LayoutFromBounds, TheDesktopIsEveryDisplayWithThePrimaryAtTheOrigin)
{
    // Braces give left, top, right, bottom, FromSize left, top, width, height. With the primary at
    // 1280, the second display's left edge becomes 0 - 1280 = -1280 and the desktop's right edge
    // 1280 + 1920 - 1280 = 1920.
    const LayoutCase cases[] = {
        { "one display", { Rect::FromSize(0, 0, 1920, 1080) }, { 0, 0 }, { 0, 0, 1920, 1080 } },
        { "second to the right",
          { Rect::FromSize(0, 0, 1920, 1080), Rect::FromSize(1920, 0, 1280, 1024) },
          { 0, 0 },
          { 0, 0, 3200, 1080 } },
        { "primary to the right of the second",
          { Rect::FromSize(1280, 0, 1920, 1080), Rect::FromSize(0, 0, 1280, 1024) },
          { 1280, 0 },
          { -1280, 0, 1920, 1080 } },
        { "second below and to the left",
          { Rect::FromSize(0, 0, 1024, 768), Rect::FromSize(-800, 768, 800, 600) },
          { 0, 0 },
          { -800, 0, 1024, 1368 } },
        { "primary below, second above and to the right",
          { Rect::FromSize(0, 600, 1024, 768), Rect::FromSize(1024, 0, 800, 600) },
          { 0, 600 },
          { 0, -600, 1824, 768 } },
    };
    for (const LayoutCase& tested : cases) {
        SCOPED_TRACE(tested.name);
        DisplayLayout layout = LayoutFromBounds(tested.displays);
        const Rect& primary = tested.displays.front();
        EXPECT_EQ(layout.display.width, primary.Width());
        EXPECT_EQ(layout.display.height, primary.Height());
        EXPECT_EQ(layout.display.aspectX, 36);
        EXPECT_EQ(layout.display.aspectY, 36);
        EXPECT_EQ(layout.origin, tested.origin);
        EXPECT_EQ(layout.display.desktop, tested.desktop);
        EXPECT_EQ(layout.cover, tested.desktop);
        EXPECT_EQ(layout.ToSdl({ 0, 0, 1, 1 }), Rect::FromSize(primary.left, primary.top, 1, 1));
        // The displays may leave gaps in the desktop's rectangle, so it is only asked to contain
        // them: cutting it with a display must give that display whole.
        for (const Rect& display : tested.displays) EXPECT_EQ(layout.ToSdl(layout.cover).Intersect(display), display);
    }
}

TEST(LayoutFromBounds, PointsComeFromSdlRelativeToThePrimary)
{
    DisplayLayout layout = LayoutFromBounds(std::vector<Rect> { Rect::FromSize(1280, 100, 1920, 1080) });
    EXPECT_EQ(layout.FromSdl({ 1280, 100 }), (Point { 0, 0 }));
    // A point outside the display is converted, not clamped: 10 - 1280 = -1270 and 20 - 100 = -80.
    EXPECT_EQ(layout.FromSdl({ 10, 20 }), (Point { -1270, -80 }));
    EXPECT_EQ(layout.ToSdl(Rect { 0, 0, 5, 5 }), (Rect { 1280, 100, 1285, 105 }));
}

}  // namespace
}  // namespace platform
