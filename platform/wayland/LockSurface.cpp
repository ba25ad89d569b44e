#include "platform/wayland/LockSurface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ext-session-lock-v1-client.h"
#include "platform/wayland/WaylandRegistry.h"

namespace platform {
namespace {

// More buffers than this only when the compositor holds them all; the
// changes then wait for the next present.
constexpr std::size_t mostBuffers = 3;
// A longer list of rectangles is kept as their bounding box.
constexpr std::size_t mostRects = 32;

void AddArea(std::vector<Rect>& list, const Rect& area)
{
    if (area.IsEmpty()) return;
    list.push_back(area);
    if (list.size() <= mostRects) return;
    Rect all;
    for (const Rect& rect : list) all = all.Union(rect);
    list = { all };
}

}  // namespace

LockSurface::LockSurface(wl_compositor* compositor, wl_shm* shm, ext_session_lock_v1* lock, WaylandOutput& output,
                         int scale)
    : shm_(shm), output_(output), scale_(std::max(scale, 1)), surface_(wl_compositor_create_surface(compositor)),
      lockSurface_(ext_session_lock_v1_get_lock_surface(lock, surface_, output.output))
{
    static const ext_session_lock_surface_v1_listener listener = { .configure = &LockSurface::Configure };
    ext_session_lock_surface_v1_add_listener(lockSurface_, &listener, this);
}

LockSurface::~LockSurface()
{
    buffers_.clear();
    ext_session_lock_surface_v1_destroy(lockSurface_);
    wl_surface_destroy(surface_);
}

bool LockSurface::TakeResized()
{
    return std::exchange(resized_, false);
}

void LockSurface::Configure(void* data, ext_session_lock_surface_v1* lockSurface, std::uint32_t serial,
                            std::uint32_t width, std::uint32_t height)
{
    auto* self = static_cast<LockSurface*>(data);
    ext_session_lock_surface_v1_ack_configure(lockSurface, serial);
    self->Resize(static_cast<int>(width), static_cast<int>(height));
}

void LockSurface::Resize(int width, int height)
{
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    resized_ = true;
    damageAll_ = true;
    buffers_.clear();
    // The primary's picture comes with the next present, at the new size.
    if (!showsScreen_) CommitBlack();
}

void LockSurface::ShowScreen()
{
    showsScreen_ = true;
    damageAll_ = true;
    for (Buffer& buffer : buffers_) buffer.lacking = { ScreenBounds() };
}

void LockSurface::CommitBlack()
{
    Buffer* buffer = FreeBuffer();  // new memory is black
    if (buffer == nullptr) return;
    buffer->lacking.clear();
    Commit(*buffer);
}

void LockSurface::Present(const PixelSource& screen, std::span<const Rect> areas)
{
    if (!Configured()) return;
    for (const Rect& area : areas) {
        AddArea(unshown_, area);
        for (Buffer& buffer : buffers_) AddArea(buffer.lacking, area);
    }
    if (unshown_.empty() && !damageAll_) return;
    Buffer* buffer = FreeBuffer();
    if (buffer == nullptr) return;
    for (const Rect& area : buffer->lacking) CopyArea(screen, area, *buffer->pixels);
    buffer->lacking.clear();
    Commit(*buffer);
}

LockSurface::Buffer* LockSurface::FreeBuffer()
{
    for (Buffer& buffer : buffers_) {
        if (!buffer.pixels->Busy()) return &buffer;
    }
    if (buffers_.size() >= mostBuffers) return nullptr;
    std::unique_ptr<ShmBuffer> pixels = ShmBuffer::Create(shm_, width_, height_);
    if (!pixels) return nullptr;
    buffers_.push_back({ std::move(pixels), { ScreenBounds() } });
    return &buffers_.back();
}

// Each platform pixel as scale x scale buffer pixels; what lies beyond the
// screen's whole pixels at the right and bottom edges stays black.
void LockSurface::CopyArea(const PixelSource& screen, const Rect& area, ShmBuffer& buffer) const
{
    Rect clipped = area.Intersect(screen.Bounds()).Intersect(ScreenBounds());
    if (clipped.IsEmpty()) return;
    if (scale_ == 1) {
        for (int y = clipped.top; y < clipped.bottom; ++y)
            screen.ReadRow(y, clipped.left, clipped.right, buffer.Row(y) + clipped.left);
        return;
    }
    std::size_t bytes = static_cast<std::size_t>(clipped.Width()) * scale_ * sizeof(std::uint32_t);
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        // The row is read into the end of its first scaled row, then widened from the left.
        std::uint32_t* first = buffer.Row(y * scale_) + clipped.left * scale_;
        Pixel* from = first + clipped.Width() * (scale_ - 1);
        screen.ReadRow(y, clipped.left, clipped.right, from);
        for (int x = 0; x < clipped.Width(); ++x) {
            Pixel value = from[x];  // the last pixel's copies cover where it was read
            std::fill_n(first + x * scale_, scale_, value);
        }
        for (int repeat = 1; repeat < scale_; ++repeat)
            std::memcpy(buffer.Row(y * scale_ + repeat) + clipped.left * scale_, first, bytes);
    }
}

void LockSurface::Commit(Buffer& buffer)
{
    wl_surface_attach(surface_, buffer.pixels->Buffer(), 0, 0);
    if (damageAll_) {
        wl_surface_damage_buffer(surface_, 0, 0, width_, height_);
    } else {
        for (const Rect& area : unshown_) {
            wl_surface_damage_buffer(surface_, area.left * scale_, area.top * scale_, area.Width() * scale_,
                                     area.Height() * scale_);
        }
    }
    wl_surface_commit(surface_);
    buffer.pixels->MarkBusy();
    unshown_.clear();
    damageAll_ = false;
}

}  // namespace platform
