/*
 * Answers pixel and row reads straight from the window surfaces, keeping only pointers and clipped
 * rectangles. Layers are added top first: At() takes the first that contains the point, while
 * ReadRow() copies from the lowest needed layer upward. The surfaces must outlive their layers,
 * until Clear() or Reset().
 */
#include "platform/window/ComposedScreen.h"

#include <algorithm>

namespace platform {

void ComposedScreen::Reset(int width, int height)
{
    width_ = width;
    height_ = height;
    layers_.clear();
}

void ComposedScreen::AddBelow(const Surface& surface, const Rect& screenRect)
{
    Rect drawn = Rect::FromSize(screenRect.left, screenRect.top, surface.Width(), surface.Height());
    // Clipping to the surface's size as well keeps reads inside it when the window rectangle is
    // larger.
    layers_.push_back(
        { &surface, { screenRect.left, screenRect.top }, screenRect.Intersect(drawn).Intersect(Bounds()) });
}

Pixel ComposedScreen::At(int x, int y) const
{
    for (const Layer& layer : layers_) {
        if (layer.shown.Contains({ x, y })) return layer.surface->At(x - layer.origin.x, y - layer.origin.y);
    }
    return 0;
}

void ComposedScreen::ReadRow(int y, int left, int right, Pixel* out) const
{
    // Windows below the topmost one that covers the whole row cannot show
    // there, and neither can the desktop: reading starts from that window.
    std::size_t start = layers_.size();  // one past the bottom-most layer to read
    bool covered = false;
    for (std::size_t i = 0; i < layers_.size() && !covered; ++i) {
        const Rect& shown = layers_[i].shown;
        covered = shown.top <= y && y < shown.bottom && shown.left <= left && right <= shown.right;
        // If layer 2 covers the row, start is 3 and the loop below copies layers 2, 1 and 0.
        if (covered) start = i + 1;
    }
    if (!covered) std::fill(out, out + (right - left), Pixel { 0 });
    for (std::size_t i = start; i-- > 0;) {
        const Layer& layer = layers_[i];
        if (y < layer.shown.top || y >= layer.shown.bottom) continue;
        int from = std::max(left, layer.shown.left);
        int to = std::min(right, layer.shown.right);
        if (from >= to) continue;
        layer.surface->ReadRow(y - layer.origin.y, from - layer.origin.x, to - layer.origin.x, out + (from - left));
    }
}

}  // namespace platform
