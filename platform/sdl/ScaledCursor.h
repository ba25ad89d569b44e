#pragma once
// The pointer's image at a scale (DisplayScale.h): each pixel N x N and the
// hot spot at the top-left of its pixel's square, so that the pointer is as
// much larger as the program's windows are.

#include "platform/backend/DisplayBackend.h"

namespace platform {

// The image as it is at scale 1, and for an image without all its pixels.
CursorImage ScaledCursor(const CursorImage& image, int scale);

}  // namespace platform
