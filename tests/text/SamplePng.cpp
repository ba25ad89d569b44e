/*
 * Encodes a surface with libpng, one row at a time through a single reused buffer, and reports
 * success as a bool.
 */
#include "tests/text/SamplePng.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace texttest {

bool WriteSurfacePng(const platform::Surface& surface, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // An error in a later libpng call jumps back to this setjmp, which then returns non-zero and
    // takes the clean-up path. Testing info first keeps png_jmpbuf from a null png.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()), static_cast<png_uint_32>(surface.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
    for (int y = 0; y < surface.Height(); ++y) {
        const platform::Pixel* pixels = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            // Red first: 0x123456 becomes the bytes 12, 34, 56.
            row[static_cast<std::size_t>(x) * 3 + 0] = static_cast<png_byte>(pixels[x] >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(file) == 0;
}

}  // namespace texttest
