#pragma once
// Points and rectangles on a surface in 64-bit coordinates: a context's
// coordinates plus its origin can leave the range of int, so drawing works in
// these and narrows to int only after clipping.

#include <algorithm>
#include <cstdint>

#include "platform/gfx/Rect.h"

namespace platform {

struct WidePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct WideRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The part inside clip, which is in int range.
    Rect ClippedTo(const Rect& clip) const
    {
        Rect r { static_cast<int>(std::clamp<std::int64_t>(left, clip.left, clip.right)),
                 static_cast<int>(std::clamp<std::int64_t>(top, clip.top, clip.bottom)),
                 static_cast<int>(std::clamp<std::int64_t>(right, clip.left, clip.right)),
                 static_cast<int>(std::clamp<std::int64_t>(bottom, clip.top, clip.bottom)) };
        return r.IsEmpty() ? Rect {} : r;
    }
};

}  // namespace platform
