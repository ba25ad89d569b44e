// InflateRect, OffsetRect and PtInRect.

#include <climits>

#include "DrawingFixture.h"

namespace gditest {

namespace {

// Checks the rectangle calls on plain RECT values, with no context or fixture; the helper compares
// all four edges, as RECT has no equality of its own.
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RectCalls, InflateAndOffset)
{
    RECT r = { 10, 20, 30, 40 };
    // Negative amounts shrink from both sides: left 10 + 2 = 12, right 30 - 2 = 28.
    EXPECT_TRUE(InflateRect(&r, -2, -3));
    EXPECT_TRUE(Same(r, { 12, 23, 28, 37 }));
    EXPECT_TRUE(InflateRect(&r, 5, 1));
    EXPECT_TRUE(Same(r, { 7, 22, 33, 38 }));
    EXPECT_TRUE(OffsetRect(&r, -7, 3));
    EXPECT_TRUE(Same(r, { 0, 25, 26, 41 }));

    // Shrinking past empty is allowed; the rectangle just turns inside out.
    RECT small = { 0, 0, 2, 2 };
    InflateRect(&small, -3, 0);
    EXPECT_TRUE(Same(small, { 3, 0, -1, 2 }));

    // INT_MIN - 1 wraps to INT_MAX and INT_MAX + 1 to INT_MIN, so the edges swap.
    RECT edge = { INT_MIN, 0, INT_MAX, 1 };
    EXPECT_TRUE(InflateRect(&edge, 1, 0));  // wraps, no undefined arithmetic
    EXPECT_TRUE(Same(edge, { INT_MAX, 0, INT_MIN, 1 }));

    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

TEST(RectCalls, PtInRectTakesLeftAndTopButNotRightAndBottom)
{
    RECT r = { 2, 3, 5, 7 };
    EXPECT_TRUE(PtInRect(&r, { 2, 3 }));
    // (4, 6) is the last point inside, since right 5 and bottom 7 are excluded.
    EXPECT_TRUE(PtInRect(&r, { 4, 6 }));
    EXPECT_FALSE(PtInRect(&r, { 5, 3 }));
    EXPECT_FALSE(PtInRect(&r, { 2, 7 }));
    EXPECT_FALSE(PtInRect(&r, { 1, 4 }));
    EXPECT_FALSE(PtInRect(nullptr, { 2, 3 }));
}

}  // namespace

}  // namespace gditest
