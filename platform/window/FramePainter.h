#pragma once
// Paints a window's frame in a plain classic look: a black 1-pixel border; a
// grey dialog frame with a dark outer edge; a dark blue caption with the title
// centred in white and a grey close box at its right.

#include "platform/gfx/Surface.h"
#include "platform/window/WindowRecord.h"

namespace platform {

constexpr Pixel kFrameGrey = 0xC0C0C0;
constexpr Pixel kFrameShadow = 0x808080;
constexpr Pixel kFrameEdge = 0x000000;
constexpr Pixel kCaptionBlue = 0x000080;
constexpr Pixel kCaptionText = 0xFFFFFF;

// `origin`: the window's top-left on the surface; only pixels inside `clip`
// (surface coordinates) change.
void PaintFrame(const WindowRecord& record, Surface& surface, Point origin, const Rect& clip);

}  // namespace platform
