#pragma once
// Where the program's screen lies among the displays. The program centres the
// figure on the screen measures (HORZRES, VERTRES) from the origin of its
// saver window's client area, and the saver window takes the desktop
// rectangle from its top-left corner (GetDesktopWindow's rectangle is assumed
// to begin at (0, 0)). So the platform's coordinates put the primary
// display's top-left at (0, 0), and the desktop rectangle runs from there to
// the bottom-right corner of all displays together: the figure turns on the
// primary display, and dialogs anywhere on it and on the displays to its
// right and below are drawn over the saver. Displays to the left of or above
// the primary are covered too, by the saver's SDL window, in black.

#include <span>

#include "platform/backend/DisplayBackend.h"

namespace platform {

// At a scale above 1 (DisplayScale.h) each platform pixel is scale x scale
// SDL pixels: the displays measure their SDL size divided by the scale.
struct DisplayLayout {
    DisplayInfo display;  // the platform's screen measures and desktop rectangle
    Point origin;         // the primary display's top-left in SDL's coordinates, divided by the scale
    Rect cover;           // all displays together, in the platform's coordinates: what the saver covers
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
