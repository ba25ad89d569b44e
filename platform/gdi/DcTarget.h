#pragma once
// What a device context draws into: a surface, the origin of the context's
// coordinates on that surface, and the clip rectangle (surface coordinates).

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/win/WinTypes.h"

namespace platform {

struct DcTarget {
    Surface* surface = nullptr;  // nullptr: a context that draws nothing
    Point origin;                // where the context's (0, 0) lies on the surface
    Rect clip;                   // drawing outside it is dropped
    HWND window = nullptr;       // the window it belongs to; nullptr for the screen
};

}  // namespace platform
