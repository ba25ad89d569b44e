#include "platform/headless/PngWriter.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace platform {

std::string WritePng(const std::string& path, const Surface& surface)
{
    if (surface.Width() <= 0 || surface.Height() <= 0) return "the surface is empty";
    std::vector<png_byte> rgb;
    rgb.reserve(static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height()) * 3);
    for (Pixel p : surface.Pixels()) {
        rgb.push_back(static_cast<png_byte>((p >> 16) & 0xFF));
        rgb.push_back(static_cast<png_byte>((p >> 8) & 0xFF));
        rgb.push_back(static_cast<png_byte>(p & 0xFF));
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return message.empty() ? "cannot write the file" : message;
    }
    return {};
}

}  // namespace platform
