#include "platform/sdl/WaylandFramebuffer.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// More rectangles than this that a buffer missed are copied as the one around them.
constexpr std::size_t missedLimit = 64;
constexpr std::size_t bufferLimit = 4;

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/)
{
    static_cast<WaylandFramebuffer*>(data)->Offer(registry, name, interface);
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = { OnGlobal, OnGlobalRemoved };

void OnRelease(void* data, wl_buffer*)
{
    *static_cast<bool*>(data) = false;
}

const wl_buffer_listener bufferListener = { OnRelease };

// Shared memory of that size, as a file descriptor to hand to the compositor.
int SharedMemory(std::size_t bytes)
{
    int fd = memfd_create("polydra-window", MFD_CLOEXEC);
    if (fd < 0) return -1;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void CopyArea(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& area)
{
    SDL_Rect part {};
    SDL_Rect bounds { 0, 0, to.w, to.h };
    if (!SDL_IntersectRect(&area, &bounds, &part)) return;
    std::size_t bytes = static_cast<std::size_t>(part.w) * 4;
    for (int y = part.y; y < part.y + part.h; ++y) {
        std::memcpy(static_cast<Uint8*>(to.pixels) + static_cast<std::ptrdiff_t>(y) * to.pitch + part.x * 4,
                    static_cast<const Uint8*>(from.pixels) + static_cast<std::ptrdiff_t>(y) * from.pitch + part.x * 4,
                    bytes);
    }
}

}  // namespace

std::unique_ptr<WaylandFramebuffer> WaylandFramebuffer::Create(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
        return nullptr;
    auto framebuffer = std::unique_ptr<WaylandFramebuffer>(
        new WaylandFramebuffer(info.info.wl.display, info.info.wl.surface));
    if (framebuffer->shm_ == nullptr) return nullptr;
    return framebuffer;
}

// The shared-memory global is bound on a queue of this object's own, so
// that the buffers' release events are dispatched here, not in SDL's pump.
WaylandFramebuffer::WaylandFramebuffer(wl_display* display, wl_surface* surface)
    : display_(display), surface_(surface), queue_(wl_display_create_queue(display))
{
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    registry_ = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry_, &registryListener, this);
    wl_display_roundtrip_queue(display_, queue_);
}

WaylandFramebuffer::~WaylandFramebuffer()
{
    for (std::unique_ptr<Buffer>& buffer : buffers_) Release(buffer);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
}

void WaylandFramebuffer::Offer(wl_registry* registry, unsigned name, const char* interface)
{
    if (shm_ == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0)
        shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

std::unique_ptr<WaylandFramebuffer::Buffer> WaylandFramebuffer::MakeBuffer(int width, int height)
{
    auto buffer = std::make_unique<Buffer>();
    int pitch = width * 4;
    buffer->bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
    int fd = SharedMemory(buffer->bytes);
    if (fd < 0) return nullptr;
    buffer->memory = mmap(nullptr, buffer->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (buffer->memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(buffer->bytes));
    buffer->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, pitch, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_buffer_add_listener(buffer->buffer, &bufferListener, &buffer->busy);
    buffer->surface = SDL_CreateRGBSurfaceWithFormatFrom(buffer->memory, width, height, 32, pitch,
                                                         SDL_PIXELFORMAT_RGB888);
    if (buffer->surface == nullptr) {
        Release(buffer);
        return nullptr;
    }
    return buffer;
}

void WaylandFramebuffer::Release(std::unique_ptr<Buffer>& buffer)
{
    if (!buffer) return;
    if (buffer->surface != nullptr) SDL_FreeSurface(buffer->surface);
    if (buffer->buffer != nullptr) wl_buffer_destroy(buffer->buffer);
    if (buffer->memory != nullptr && buffer->memory != MAP_FAILED) munmap(buffer->memory, buffer->bytes);
    buffer.reset();
}

// A buffer of that size that the compositor no longer reads; a new one
// while there are few, else the one shown longest ago.
WaylandFramebuffer::Buffer* WaylandFramebuffer::FreeBuffer(int width, int height)
{
    bool resized = !buffers_.empty() &&
                   (buffers_.front()->surface->w != width || buffers_.front()->surface->h != height);
    if (resized) {
        for (std::unique_ptr<Buffer>& buffer : buffers_) Release(buffer);
        buffers_.clear();
        shown_ = nullptr;
    }
    wl_display_dispatch_queue_pending(display_, queue_);
    for (std::unique_ptr<Buffer>& buffer : buffers_) {
        if (!buffer->busy) return buffer.get();
    }
    if (buffers_.size() < bufferLimit) {
        std::unique_ptr<Buffer> made = MakeBuffer(width, height);
        if (!made) return nullptr;
        buffers_.push_back(std::move(made));
        return buffers_.back().get();
    }
    // The compositor holds every one: wait for its answers once, then draw
    // over the oldest if it still holds them.
    wl_display_roundtrip_queue(display_, queue_);
    for (std::unique_ptr<Buffer>& buffer : buffers_) {
        if (!buffer->busy) return buffer.get();
    }
    auto oldest = std::find_if(buffers_.begin(), buffers_.end(), [this](const auto& b) { return b.get() != shown_; });
    return oldest->get();
}

// Copies into `buffer` what changed in the buffer shown since `buffer` was drawn.
void WaylandFramebuffer::CatchUp(Buffer& buffer)
{
    if (shown_ == nullptr || shown_ == &buffer) return;
    if (buffer.missedEverything) {
        CopyArea(*shown_->surface, *buffer.surface, { 0, 0, buffer.surface->w, buffer.surface->h });
    } else {
        for (const SDL_Rect& area : buffer.missed) CopyArea(*shown_->surface, *buffer.surface, area);
    }
    buffer.missed.clear();
    buffer.missedEverything = false;
}

SDL_Surface* WaylandFramebuffer::Begin(int width, int height, bool& lost)
{
    drawing_ = FreeBuffer(std::max(1, width), std::max(1, height));
    if (drawing_ == nullptr) return nullptr;
    // A new buffer stands in for the one shown only once it holds all of it.
    lost = !drawing_->filled && shown_ == nullptr;
    if (!drawing_->filled && shown_ != nullptr) drawing_->missedEverything = true;
    drawing_->filled = true;
    CatchUp(*drawing_);
    return drawing_->surface;
}

void WaylandFramebuffer::Commit(std::span<const SDL_Rect> areas)
{
    if (drawing_ == nullptr) return;
    for (std::unique_ptr<Buffer>& other : buffers_) {
        if (other.get() == drawing_ || other->missedEverything) continue;
        other->missed.insert(other->missed.end(), areas.begin(), areas.end());
        if (other->missed.size() > missedLimit) {
            // Many small areas (a tick of dots sets pixels all over the
            // figure): the rectangle around them is copied instead.
            SDL_Rect around = other->missed.front();
            for (const SDL_Rect& area : other->missed) SDL_UnionRect(&around, &area, &around);
            other->missed.assign(1, around);
        }
    }
    wl_surface_attach(surface_, drawing_->buffer, 0, 0);
    // Buffer and surface coordinates are the same: no scale, no viewport.
    bool bufferDamage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >=
                        WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
    for (const SDL_Rect& area : areas) {
        if (bufferDamage)
            wl_surface_damage_buffer(surface_, area.x, area.y, area.w, area.h);
        else
            wl_surface_damage(surface_, area.x, area.y, area.w, area.h);
    }
    wl_surface_commit(surface_);
    wl_display_flush(display_);
    drawing_->busy = true;
    shown_ = drawing_;
    drawing_ = nullptr;
}

}  // namespace platform
