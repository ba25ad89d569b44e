#pragma once
// The screen as the composition of the shown top-level windows' surfaces in
// z-order over a black desktop, composed as a display reads it: a row read
// is the row of the topmost window that covers it all, with the windows
// above it copied over it. No copy of the screen is kept; a present reads
// the few rectangles it shows.

#include <vector>

#include "platform/gfx/PixelSource.h"
#include "platform/gfx/Surface.h"

namespace platform {

class ComposedScreen final : public PixelSource {
public:
    void Reset(int width, int height);
    // Forgets the windows; then AddBelow() from the top window down.
    void Clear() { layers_.clear(); }
    // A window under those added so far: its surface at its screen rectangle.
    void AddBelow(const Surface& surface, const Rect& screenRect);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Pixel At(int x, int y) const override;
    void ReadRow(int y, int left, int right, Pixel* out) const override;

private:
    struct Layer {
        const Surface* surface;
        Point origin;  // where the surface's pixel (0, 0) is on the screen
        Rect shown;    // where it shows: its rectangle, its surface and the screen's together
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<Layer> layers_;  // top first
};

}  // namespace platform
