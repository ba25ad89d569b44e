#pragma once
// An icon's picture: width x height pixels, 0xAARRGGBB, rows top to bottom;
// alpha 0 is transparent (the background shows), 0xFF opaque.

#include <cstdint>
#include <vector>

namespace platform {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
};

}  // namespace platform
