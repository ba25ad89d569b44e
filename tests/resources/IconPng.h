#pragma once
// Writes a cursor's or icon's pixels enlarged to a PNG file, on a grey
// checkerboard where they are transparent, for looking at them.

#include <cstdint>
#include <string>
#include <vector>

bool WriteEnlargedPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb,
                      int scale);
