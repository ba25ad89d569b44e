/*
 * Enlarges a row-major ARGB picture by a whole factor and streams it to disk as an 8-bit RGB PNG.
 * WriteEnlargedPng walks the output pixels line by line, asks ShownColour for the colour of each
 * one and hands libpng one finished row at a time. Alpha is not written: a pixel with zero alpha
 * shows the checkerboard, and one with any other alpha shows its plain colour, unblended.
 */
#include "tests/resources/IconPng.h"

#include <png.h>

#include <cstdio>

namespace {

// The colour shown at output pixel (x, y): the picture's, or the checkerboard's.
std::uint32_t ShownColour(int x, int y, int width, const std::vector<std::uint32_t>& argb, int scale)
{
    std::uint32_t pixel = argb[static_cast<std::size_t>((y / scale) * width + x / scale)];
    if ((pixel >> 24) != 0) {
        return pixel & 0xFFFFFF;
    }
    // A square is two source pixels wide: at scale 8, x 0 to 15 of the top row is light and 16 to
    // 31 dark.
    bool light = ((x / (scale * 2)) + (y / (scale * 2))) % 2 == 0;
    return light ? 0xB0B0B0 : 0x707070;
}

}  // namespace

bool WriteEnlargedPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb, int scale)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    int outWidth = width * scale;
    int outHeight = height * scale;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(outWidth), static_cast<png_uint_32>(outHeight), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(outWidth) * 3);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            std::uint32_t c = ShownColour(x, y, width, argb, scale);
            row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(c >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(c >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk as late as the close, so a failed close counts as a failed
    // write.
    return std::fclose(file) == 0;
}
