#pragma once
// Reads a PNG file into a surface (any PNG; the alpha channel is dropped),
// so tests can look at what a `snap` wrote.

#include <optional>
#include <string>

#include "platform/gfx/Surface.h"

namespace platform {

struct PngImage {
    std::optional<Surface> surface;  // nullopt: the file could not be read
    std::string error;               // why not
};

PngImage ReadPng(const std::string& path);

}  // namespace platform
