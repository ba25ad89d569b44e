#pragma once
// Pixels that a display reads to show them: a surface, or a screen that is
// composed from the windows' surfaces as it is read, so that no copy of the
// whole screen is kept.

#include "platform/gfx/Rect.h"

#include <cstdint>

namespace platform {

using Pixel = std::uint32_t;  // 0x00RRGGBB

class PixelSource {
public:
    virtual ~PixelSource() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    Rect Bounds() const { return { 0, 0, Width(), Height() }; }
    // Outside the pixels: 0.
    virtual Pixel At(int x, int y) const = 0;
    // Pixels [left, right) of row y, all within the pixels, into `out`.
    virtual void ReadRow(int y, int left, int right, Pixel* out) const = 0;

protected:
    PixelSource() = default;
    PixelSource(const PixelSource&) = default;
    PixelSource& operator=(const PixelSource&) = default;
};

}  // namespace platform
