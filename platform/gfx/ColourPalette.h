#pragma once
// The colours of an indexed surface, up to 256 of them, each at the index
// its pixels hold. A colour once added keeps its index until the palette is
// reset: finding a colour is a look at the last two found (a dot and its
// erasing alternate two), then a scan of the few dozen that a picture of
// lines and dots uses.

#include <array>
#include <cstdint>

namespace platform {

class ColourPalette {
public:
    using Colour = std::uint32_t;
    static constexpr int size = 256;

    // A palette of `first` alone, at index 0.
    void Reset(Colour first);

    int Count() const { return count_; }
    Colour At(std::uint8_t index) const { return colours_[index]; }
    const Colour* Colours() const { return colours_.data(); }

    // The index of `colour`, added when it is new; -1 when it is new and the palette is full.
    int IndexOf(Colour colour)
    {
        if (colour == colours_[recent_[0]]) return recent_[0];
        if (colour == colours_[recent_[1]]) return recent_[1];
        return Find(colour);
    }

private:
    int Find(Colour colour);

    std::array<Colour, size> colours_ {};
    int count_ = 1;
    std::array<std::uint8_t, 2> recent_ {};  // the indexes last found, the latest first
};

}  // namespace platform
