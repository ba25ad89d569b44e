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

struct DisplayLayout {
    DisplayInfo display;  // the platform's screen measures and desktop rectangle
    Point origin;         // the primary display's top-left in SDL's coordinates
    Rect cover;           // all displays together, in the platform's coordinates: the desktop, what the saver covers

    Rect ToSdl(const Rect& r) const { return r.Offset(origin.x, origin.y); }
    Point FromSdl(Point p) const { return { p.x - origin.x, p.y - origin.y }; }
};

// `displays` in SDL's coordinates, the primary first; at least one.
DisplayLayout LayoutFromBounds(std::span<const Rect> displays);

}  // namespace platform
