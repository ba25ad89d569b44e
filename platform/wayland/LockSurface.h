#pragma once
// The lock's surface on one output. The compositor tells its size
// (configure); the surface on the primary output shows the platform's
// composed screen, every platform pixel as `scale` x `scale` buffer pixels,
// those on the others stay black. Each present copies into
// a free buffer only what that buffer lacks, and damages only what changed
// since the last commit, so the compositor reads little.

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"
#include "platform/wayland/ShmBuffer.h"

struct ext_session_lock_v1;
struct ext_session_lock_surface_v1;

namespace platform {

struct WaylandOutput;

class LockSurface {
public:
    LockSurface(wl_compositor* compositor, wl_shm* shm, ext_session_lock_v1* lock, WaylandOutput& output, int scale);
    ~LockSurface();
    LockSurface(const LockSurface&) = delete;
    LockSurface& operator=(const LockSurface&) = delete;

    const WaylandOutput& Output() const { return output_; }
    wl_surface* WlSurface() const { return surface_; }
    // The compositor gave it a size that holds at least one platform pixel.
    bool Configured() const { return width_ >= scale_ && height_ >= scale_; }
    // In buffer pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The screen that it shows: its size in platform pixels.
    int ScreenWidth() const { return width_ / scale_; }
    int ScreenHeight() const { return height_ / scale_; }
    // Whether the compositor gave it another size since the last call.
    bool TakeResized();

    // From now on it shows the screen: the primary output.
    void ShowScreen();
    bool ShowsScreen() const { return showsScreen_; }
    // The primary's present: `areas` of `screen` changed since the last one
    // (platform pixels).
    void Present(const PixelSource& screen, std::span<const Rect> areas);

private:
    struct Buffer {
        std::unique_ptr<ShmBuffer> pixels;
        std::vector<Rect> lacking;  // where it differs from the screen, in platform pixels
    };

    static void Configure(void* data, ext_session_lock_surface_v1* lockSurface, std::uint32_t serial,
                          std::uint32_t width, std::uint32_t height);
    void Resize(int width, int height);
    void CommitBlack();
    Buffer* FreeBuffer();
    void Commit(Buffer& buffer);
    void CopyArea(const PixelSource& screen, const Rect& area, ShmBuffer& buffer) const;
    Rect ScreenBounds() const { return { 0, 0, ScreenWidth(), ScreenHeight() }; }

    wl_shm* shm_;
    WaylandOutput& output_;
    int scale_;
    wl_surface* surface_;
    ext_session_lock_surface_v1* lockSurface_;
    int width_ = 0;
    int height_ = 0;
    bool resized_ = false;
    bool showsScreen_ = false;
    bool damageAll_ = true;        // the next commit shows a new size, or the first picture
    std::vector<Rect> unshown_;    // changed since the last commit, in platform pixels
    std::vector<Buffer> buffers_;  // at most a few: the compositor releases them
};

}  // namespace platform
