/*
 * Gives each new colour the next free index in a fixed table; IndexOf tries the last two hits
 * before Find scans.
 */
#include "platform/gfx/ColourPalette.h"

namespace platform {

void ColourPalette::Reset(Colour first)
{
    colours_.fill(0);
    colours_[0] = first;
    count_ = 1;
    recent_ = {};
}

int ColourPalette::Find(Colour colour)
{
    int index = 0;
    while (index < count_ && colours_[index] != colour) ++index;
    if (index == count_) {
        // Returns before recent_ changes, as -1 is no index.
        if (count_ == size) return -1;
        colours_[count_++] = colour;
    }
    recent_[1] = recent_[0];
    recent_[0] = static_cast<std::uint8_t>(index);
    return index;
}

}  // namespace platform
