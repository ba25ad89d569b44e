#pragma once
// Writes a surface as an 8-bit RGB PNG (test tool only).

#include <string>

#include "platform/gfx/Surface.h"

namespace texttest {

bool WriteSurfacePng(const platform::Surface& surface, const std::string& path);

}  // namespace texttest
