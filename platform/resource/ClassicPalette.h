#pragma once
// The classic 16-colour palette that cursors and icons are drawn from, in its
// usual order: index 0 black to 15 white. Resource text art writes an index as
// one hex digit.

#include <array>
#include <cstdint>

namespace platform {

// 0x00RRGGBB for each palette index.
inline constexpr std::array<std::uint32_t, 16> classicPalette = {
    0x000000,  // 0 black
    0x800000,  // 1 dark red
    0x008000,  // 2 dark green
    0x808000,  // 3 dark yellow
    0x000080,  // 4 dark blue
    0x800080,  // 5 dark magenta
    0x008080,  // 6 dark cyan
    0xC0C0C0,  // 7 light grey
    0x808080,  // 8 dark grey
    0xFF0000,  // 9 red
    0x00FF00,  // A green
    0xFFFF00,  // B yellow
    0x0000FF,  // C blue
    0xFF00FF,  // D magenta
    0x00FFFF,  // E cyan
    0xFFFFFF,  // F white
};

// True when rgb (0x00RRGGBB, any top byte ignored) is one of the sixteen.
constexpr bool IsClassicColour(std::uint32_t rgb)
{
    for (std::uint32_t c : classicPalette) {
        if (c == (rgb & 0xFFFFFF)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
