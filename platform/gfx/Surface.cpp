/*
 * Writes and reads pixels in whichever of two stores is in use, palette indexes or full colours.
 * Drawing asks IndexFor() first, and its -1 means that the surface is direct by the time the pixel
 * is written. Each change is also recorded in changes_, from which TakeChanged() later tells a
 * display what to copy.
 */
#include "platform/gfx/Surface.h"

#include <algorithm>

namespace platform {

Surface::Surface(int width, int height, Pixel fill, Storage storage) : madeIndexed_(storage == Storage::Indexed)
{
    Resize(width, height, fill);
}

void Surface::Resize(int width, int height, Pixel fill)
{
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    // MakeDirect() may have turned the surface direct since; a resize undoes that.
    indexed_ = madeIndexed_;
    // The old pixels go before the new ones are made, so a growing surface
    // never holds both.
    PixelStore().swap(pixels_);
    IndexStore().swap(indexes_);
    std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // New pixel memory is black, or index 0: only another colour is written.
    if (indexed_) {
        palette_.Reset(fill);
        indexes_.resize(count);
    } else if (fill == 0) {
        pixels_.resize(count);
    } else {
        pixels_.assign(count, fill);
    }
    // Set last, since the non-const row functions and the drawing methods clear it.
    pristine_ = true;
    madeWith_ = fill;
    changes_.Reset(width_, height_);
    changes_.Add(Bounds());
}

int Surface::IndexFor(Pixel p)
{
    if (!indexed_) return -1;
    int index = palette_.IndexOf(p);
    // The palette is full, so every pixel is converted now and the caller's -1 already describes a
    // direct surface.
    if (index < 0) MakeDirect();
    return index;
}

void Surface::MakeDirect()
{
    if (!indexed_) return;
    PixelStore direct(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    const Pixel* colours = palette_.Colours();
    std::transform(indexes_.begin(), indexes_.end(), direct.begin(), [colours](std::uint8_t i) { return colours[i]; });
    IndexStore().swap(indexes_);
    pixels_.swap(direct);
    indexed_ = false;
}

void Surface::ReadRow(int y, int left, int right, Pixel* out) const
{
    if (!indexed_) {
        std::copy(Row(y) + left, Row(y) + right, out);
        return;
    }
    const Pixel* colours = palette_.Colours();
    const std::uint8_t* from = IndexRow(y);
    for (int x = left; x < right; ++x) *out++ = colours[from[x]];
}

void Surface::ReadPoints(std::span<const std::uint32_t> points, Pixel* out) const
{
    const std::size_t width = static_cast<std::size_t>(width_);
    const std::size_t height = static_cast<std::size_t>(height_);
    // The storage is chosen once, outside the loop. x and y are unsigned, so only their upper
    // bounds need a test.
    auto read = [&](auto pixelAt) {
        for (std::uint32_t point : points) {
            std::size_t x = point & 0xFFFF;
            std::size_t y = point >> 16;
            *out++ = x < width && y < height ? pixelAt(y * width + x) : 0;
        }
    };
    if (indexed_) {
        const Pixel* colours = palette_.Colours();
        const std::uint8_t* indexes = indexes_.data();
        read([colours, indexes](std::size_t at) { return colours[indexes[at]]; });
    } else {
        const Pixel* pixels = pixels_.data();
        read([pixels](std::size_t at) { return pixels[at]; });
    }
}

void Surface::Xor(int x, int y, Pixel mask)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pristine_ = false;
    Pixel p = At(x, y) ^ mask;
    int index = IndexFor(p);
    if (index >= 0)
        IndexRow(y)[x] = static_cast<std::uint8_t>(index);
    else
        Row(y)[x] = p;
    changes_.AddPixel(x, y);
    // The log holds only pixels given a colour by Set(), so after an inversion the display must go
    // by the rectangles.
    changes_.Points().Miss();
}

void Surface::Fill(const Rect& area, Pixel p)
{
    Rect r = area.Intersect(Bounds());
    if (r.IsEmpty()) return;
    // The area already has this colour, so nothing is written, but it still counts as changed.
    if (pristine_ && p == madeWith_) {
        MarkChanged(r);
        return;
    }
    pristine_ = false;
    // Asked before any row is fetched, because it may move the pixels to the other store.
    int index = IndexFor(p);
    for (int y = r.top; y < r.bottom; ++y) {
        if (index >= 0) {
            std::fill(IndexRow(y) + r.left, IndexRow(y) + r.right, static_cast<std::uint8_t>(index));
        } else {
            std::fill(Row(y) + r.left, Row(y) + r.right, p);
        }
    }
    MarkChanged(r);
}

}  // namespace platform
