#pragma once
// Where the program's screen lies among the displays. The platform's
// coordinates put the primary display's top-left at (0, 0); the screen
// measures (HORZRES, VERTRES) are the primary's size, and the desktop
// rectangle is all displays together, reaching into negative coordinates
// where a display lies left of or above the primary. The saver window covers
// the desktop and the program centres the figure on the screen measures from
// the saver's client origin: on the primary display when no display lies
// left of or above it, else that far from the desktop's top-left corner.

#include <span>

#include "platform/backend/DisplayBackend.h"

namespace platform {

// At a scale above 1 (DisplayScale.h) each platform pixel is scale x scale
// SDL pixels: the displays measure their SDL size divided by the scale.
struct DisplayLayout {
    DisplayInfo display;  // the platform's screen measures and desktop rectangle
    Point origin;         // the primary display's top-left in SDL's coordinates, divided by the scale
    Rect cover;           // all displays together, in the platform's coordinates: the desktop, what the saver covers
    int scale = 1;

    Rect ToSdl(const Rect& r) const
    {
        Rect moved = r.Offset(origin.x, origin.y);
        return { moved.left * scale, moved.top * scale, moved.right * scale, moved.bottom * scale };
    }
    Point FromSdl(Point p) const { return { FloorDivide(p.x) - origin.x, FloorDivide(p.y) - origin.y }; }

private:
    int FloorDivide(int value) const { return value >= 0 ? value / scale : -((-value + scale - 1) / scale); }
};

// `displays` in SDL's coordinates, the primary first; at least one.
DisplayLayout LayoutFromBounds(std::span<const Rect> displays, int scale = 1);

}  // namespace platform
