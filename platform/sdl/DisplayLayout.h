#pragma once
// The screen measures from the bounds of the displays: the primary display
// (the first) gives the screen size, so the figure turns on it; the desktop
// is the union of all of them, so the saver covers every screen.

#include <span>

#include "platform/backend/DisplayBackend.h"

namespace platform {

// `displays` in screen coordinates, the primary first; at least one.
DisplayInfo DisplayFromBounds(std::span<const Rect> displays);

}  // namespace platform
