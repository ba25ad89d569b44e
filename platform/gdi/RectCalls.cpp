// Rectangle arithmetic: InflateRect, OffsetRect, SetRect, PtInRect. These
// touch no device and are not logged. Results wrap as LONG arithmetic does.

#include <cstdint>

#include "platform/win/WinApi.h"

namespace {

// The sum is taken in 64 bits, where it cannot overflow, and the cast back wraps: 2147483647 plus
// 1 gives -2147483648.
LONG Add(LONG value, std::int64_t delta)
{
    return static_cast<LONG>(static_cast<std::int64_t>(value) + delta);
}

}  // namespace

// Negative amounts shrink the rectangle and may cross its edges: left 10 and right 20 with dx -6
// become 16 and 14. The amounts are widened before negation because the lowest int has no positive
// counterpart.
BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (rect == nullptr) return FALSE;
    *rect = { Add(rect->left, -std::int64_t { dx }), Add(rect->top, -std::int64_t { dy }), Add(rect->right, dx), Add(rect->bottom, dy) };
    return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (rect == nullptr) return FALSE;
    *rect = { Add(rect->left, dx), Add(rect->top, dy), Add(rect->right, dx), Add(rect->bottom, dy) };
    return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr) return FALSE;
    *rect = { left, top, right, bottom };
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (rect == nullptr) return FALSE;
    // Right and bottom are exclusive, so a rectangle from 0 to 10 holds 9 but not 10.
    bool inside = point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
    return inside ? TRUE : FALSE;
}
