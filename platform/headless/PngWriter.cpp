/*
 * Saves a surface in two stages: its pixels are unpacked to RGB and encoded in memory, and then
 * the finished bytes go to the file. The file is opened only after the encoding has worked, so a
 * failure there leaves a file already at the path untouched. Errors travel as strings, with "" for
 * success.
 */
#include "platform/headless/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::vector<png_byte> RgbBytes(const Surface& surface)
{
    std::vector<png_byte> rgb;
    rgb.reserve(static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height()) * 3);
    std::vector<Pixel> row(static_cast<std::size_t>(surface.Width()));
    for (int y = 0; y < surface.Height(); ++y) {
        surface.ReadRow(y, 0, surface.Width(), row.data());
        for (Pixel p : row) {
            // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 gives FF, 80,
            // 00. Higher bits are dropped.
            rgb.push_back(static_cast<png_byte>((p >> 16) & 0xFF));
            rgb.push_back(static_cast<png_byte>((p >> 8) & 0xFF));
            rgb.push_back(static_cast<png_byte>(p & 0xFF));
        }
    }
    return rgb;
}

// The PNG file's bytes, made in memory so that writing them can be checked
// to the last byte; "" in error when they were made.
std::vector<png_byte> EncodePng(const Surface& surface, std::string& error)
{
    std::vector<png_byte> rgb = RgbBytes(surface);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    std::vector<png_byte> encoded;
    // With a null buffer libpng only reports the size needed; the second call does the writing.
    // The row stride of 0 means tightly packed rows.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        encoded.resize(size);
        if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
            encoded.resize(size);
            return encoded;
        }
    }
    // The text must not be empty, since WritePng takes an empty error for success.
    error = image.message[0] != '\0' ? image.message : "cannot encode the image";
    png_image_free(&image);
    return {};
}

// "" when every byte reached the file, else the system's reason.
std::string WriteBytes(const std::string& path, const std::vector<png_byte>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    // Cleared so that a failure that sets no errno is not reported with an older reason.
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Kept now because fclose may change errno. The file is closed even after a failed write.
    int writeError = errno;
    bool closed = std::fclose(file) == 0;
    int closeError = errno;
    if (written && closed) return {};
    int error = !written ? writeError : closeError;
    return error != 0 ? std::strerror(error) : "a short write";
}

}  // namespace

std::string WritePng(const std::string& path, const Surface& surface)
{
    if (surface.Width() <= 0 || surface.Height() <= 0) return "the surface is empty";
    std::string error;
    std::vector<png_byte> bytes = EncodePng(surface, error);
    if (!error.empty()) return error;
    return WriteBytes(path, bytes);
}

}  // namespace platform
