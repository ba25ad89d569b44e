#include "platform/gfx/Surface.h"

namespace platform {

Surface::Surface(int width, int height, Pixel fill)
{
    Resize(width, height, fill);
}

void Surface::Resize(int width, int height, Pixel fill)
{
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    // The old pixels go before the new ones are made, so a growing surface
    // never holds both.
    PixelStore().swap(pixels_);
    std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // New pixel memory is black: only another colour is written.
    if (fill == 0) {
        pixels_.resize(count);
    } else {
        pixels_.assign(count, fill);
    }
    changes_.Reset(width_, height_);
    changes_.Add(Bounds());
}

Pixel Surface::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void Surface::Set(int x, int y, Pixel p)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = p;
    if (changes_.Points().Add(x, y, p))
        changes_.Include(x, y);
    else
        changes_.AddPixel(x, y);
}

void Surface::Xor(int x, int y, Pixel mask)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] ^= mask;
    changes_.AddPixel(x, y);
    changes_.Points().Miss();
}

void Surface::Fill(const Rect& area, Pixel p)
{
    Rect r = area.Intersect(Bounds());
    if (r.IsEmpty()) return;
    for (int y = r.top; y < r.bottom; ++y) {
        Pixel* row = Row(y);
        for (int x = r.left; x < r.right; ++x) row[x] = p;
    }
    MarkChanged(r);
}

}  // namespace platform
