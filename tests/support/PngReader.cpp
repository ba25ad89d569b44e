/*
 * Decodes a PNG into packed RGB bytes with libpng's simplified read API, then repacks them as
 * 0xRRGGBB pixels; a failure returns no surface and libpng's message.
 */
#include "tests/support/PngReader.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace platform {

PngImage ReadPng(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return { std::nullopt, image.message };
    }
    // Set before PNG_IMAGE_SIZE, which takes the bytes per pixel from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // Stride 0 means rows without padding, so `at` can run straight through the buffer.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return { std::nullopt, message };
    }
    Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    const png_byte* at = rgb.data();
    for (int y = 0; y < surface.Height(); ++y) {
        Pixel* row = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x, at += 3) {
            row[x] = (static_cast<Pixel>(at[0]) << 16) | (static_cast<Pixel>(at[1]) << 8) | at[2];
        }
    }
    return { std::move(surface), {} };
}

}  // namespace platform
