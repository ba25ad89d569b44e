#pragma once
// Pixels that a display reads to show them: a surface, or a screen that is
// composed from the windows' surfaces as it is read, so that no copy of the
// whole screen is kept.

#include "platform/gfx/Rect.h"

#include <cstdint>
#include <span>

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
    // The pixels at `points`, each (y << 16) | x as a PointLog holds them, into `out`.
    virtual void ReadPoints(std::span<const std::uint32_t> points, Pixel* out) const
    {
        for (std::uint32_t point : points) *out++ = At(static_cast<int>(point & 0xFFFF), static_cast<int>(point >> 16));
    }

protected:
    PixelSource() = default;
    PixelSource(const PixelSource&) = default;
    PixelSource& operator=(const PixelSource&) = default;
};

}  // namespace platform
