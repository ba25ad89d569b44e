#pragma once
// Writes a surface as an 8-bit RGB PNG file.

#include <string>

#include "platform/gfx/Surface.h"

namespace platform {

// Returns "" on success, else what went wrong.
std::string WritePng(const std::string& path, const Surface& surface);

}  // namespace platform
