#pragma once
// One rendered glyph of a face at its size: coverage bytes (0 = none,
// 255 = full) in rows top to bottom, placed relative to the pen on the
// baseline, and the whole-pixel advance that moves the pen on.

#include <cstdint>
#include <vector>

namespace platform {

struct GlyphBitmap {
    unsigned index = 0;  // the face's glyph index, for kerning
    int advance = 0;     // pixels
    long lsbDelta = 0;   // how far hinting moved the side bearings, 1/64 pixel
    long rsbDelta = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height bytes

    const std::uint8_t& At(int column, int row) const
    {
        return coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(column)];
    }
};

}  // namespace platform
