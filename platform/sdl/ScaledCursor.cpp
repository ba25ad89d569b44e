/*
 * Enlarges a pointer image by repeating its pixels, with no blending.
 */
#include "platform/sdl/ScaledCursor.h"

namespace platform {

CursorImage ScaledCursor(const CursorImage& image, int scale)
{
    std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    // Past this test the rows read below all lie inside argb.
    if (scale <= 1 || image.width <= 0 || image.height <= 0 || image.argb.size() != count) return image;
    CursorImage scaled;
    scaled.width = image.width * scale;
    scaled.height = image.height * scale;
    scaled.hotX = image.hotX * scale;
    scaled.hotY = image.hotY * scale;
    scaled.argb.reserve(static_cast<std::size_t>(scaled.width) * static_cast<std::size_t>(scaled.height));
    for (int y = 0; y < scaled.height; ++y) {
        // Dividing maps a target back to its source: at scale 3, targets 0 to 2 read pixel 0 and 3
        // to 5 pixel 1.
        const std::uint32_t* row = image.argb.data() + static_cast<std::size_t>(y / scale) * image.width;
        for (int x = 0; x < scaled.width; ++x) scaled.argb.push_back(row[x / scale]);
    }
    return scaled;
}

}  // namespace platform
