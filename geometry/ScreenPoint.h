#pragma once
// A pixel position: x grows to the right, y downward.

#include <cstdint>

struct ScreenPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};
