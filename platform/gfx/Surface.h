#pragma once
// A pixel surface: 0x00RRGGBB per pixel, rows top to bottom. Every top-level
// window owns one; the screen is their composition. The surface keeps what
// changed since the last TakeChanged() (see ChangeRegion.h).
//
// A surface is direct (32 bits a pixel) or indexed: one byte a pixel, an
// index into a palette of the colours in use (see ColourPalette). A window's
// surface is indexed, since a saver over a large screen draws with a few
// colours; it turns direct for good, with the same pixels, when a 257th
// colour comes. Row() and Pixels() are for direct surfaces; ReadRow() reads
// either.

#include <cstdint>
#include <vector>

#include "platform/gfx/ChangeRegion.h"
#include "platform/gfx/ColourPalette.h"
#include "platform/gfx/PixelAllocator.h"
#include "platform/gfx/PixelSource.h"
#include "platform/gfx/Rect.h"

namespace platform {

using PixelStore = std::vector<Pixel, PixelAllocator<Pixel>>;
using IndexStore = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

constexpr Pixel PixelFromColorref(std::uint32_t c)
{
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr std::uint32_t ColorrefFromPixel(Pixel p)
{
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// over drawn on under with opacity alpha (0 = none, 255 = full), channel by
// channel, rounded to the nearest value. Text blends its glyphs' coverage
// this way and icons their alpha channel.
constexpr Pixel BlendPixel(Pixel under, Pixel over, unsigned alpha)
{
    if (alpha >= 255) return over & 0xFFFFFF;
    Pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned below = (under >> shift) & 0xFF;
        const unsigned above = (over >> shift) & 0xFF;
        result |= ((above * alpha + below * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

class Surface final : public PixelSource {
public:
    enum class Storage { Direct, Indexed };

    Surface() = default;
    Surface(int width, int height, Pixel fill = 0, Storage storage = Storage::Direct);

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = default;
    Surface(Surface&&) = default;
    Surface& operator=(Surface&&) = default;
    ~Surface() override = default;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Rect Bounds() const { return { 0, 0, width_, height_ }; }
    bool IsIndexed() const { return indexed_; }

    // Reads and writes outside the surface are ignored (reads give 0).
    Pixel At(int x, int y) const override
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return indexed_ ? palette_.At(IndexRow(y)[x]) : Row(y)[x];
    }
    // Inline: the dots set a few hundred pixels a tick one by one.
    void Set(int x, int y, Pixel p)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pristine_ = false;
        std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        int index = indexed_ ? palette_.IndexOf(p) : -1;
        if (index >= 0) {
            indexes_[at] = static_cast<std::uint8_t>(index);
        } else {
            if (indexed_) MakeDirect();
            pixels_[at] = p;
        }
        MarkSet(x, y, p);
    }
    void Fill(const Rect& area, Pixel p);
    void Xor(int x, int y, Pixel mask);
    // A surface resized takes the storage it was made with again.
    void Resize(int width, int height, Pixel fill = 0);
    void ReadRow(int y, int left, int right, Pixel* out) const override;
    void ReadPoints(std::span<const std::uint32_t> points, Pixel* out) const override;

    // Direct surfaces only.
    const Pixel* Row(int y) const
    {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    Pixel* Row(int y)
    {
        pristine_ = false;
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const PixelStore& Pixels() const { return pixels_; }

    // Indexed surfaces only.
    const std::uint8_t* IndexRow(int y) const
    {
        return indexes_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint8_t* IndexRow(int y)
    {
        pristine_ = false;
        return indexes_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const ColourPalette& Palette() const { return palette_; }
    // The palette index of `p` for drawing that writes indexes itself, added
    // when new; -1 when the surface holds 256 other colours already, and it
    // is direct from now on.
    int IndexFor(Pixel p);
    // Makes the surface direct, with the same pixels.
    void MakeDirect();

    // Change tracking, used to present only what changed.
    void MarkChanged(const Rect& area) { changes_.Add(area.Intersect(Bounds())); }
    // The bounding box of what changed.
    Rect Changed() const { return changes_.Bounds(); }
    // For drawing code that marks what it changes itself (see ChangeRegion).
    ChangeRegion& Changes() { return changes_; }
    // Forgets what changed; returns its bounding box and, when `areas` is
    // given, appends rectangles that hold every changed pixel; when `points`
    // is given, hands it the pixels set one at a time.
    Rect TakeChanged(std::vector<Rect>* areas = nullptr, PointLog* points = nullptr)
    {
        return changes_.Take(areas, points);
    }

private:
    void MarkSet(int x, int y, Pixel p)
    {
        if (changes_.Points().Add(x, y, p))
            changes_.Include(x, y);
        else
            changes_.AddPixel(x, y);
    }

    int width_ = 0;
    int height_ = 0;
    bool madeIndexed_ = false;
    bool indexed_ = false;
    // Every pixel is still the colour the surface was made with, and filling
    // with that colour writes nothing: an indexed screen that a saver erases
    // before it draws gets memory only where it draws.
    bool pristine_ = false;
    Pixel madeWith_ = 0;
    PixelStore pixels_;
    IndexStore indexes_;
    ColourPalette palette_;
    ChangeRegion changes_;
};

}  // namespace platform
