#pragma once
// The pixels of an SDL window on Wayland, put to the compositor by the
// backend itself. SDL's Wayland driver has no window surface in memory: it
// draws a window surface through OpenGL, and every update uploads and
// composes the whole window. Here the window's surface gets shared-memory
// buffers of its own, and a commit tells the compositor only the rectangles
// that changed. Two buffers take turns (a third or fourth while the
// compositor still reads both); the one drawn next is first brought up to
// date from the one shown, in the rectangles it missed.

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace platform {

class WaylandFramebuffer {
public:
    // nullptr where SDL's window is not on Wayland, or the compositor offers
    // no shared memory.
    static std::unique_ptr<WaylandFramebuffer> Create(SDL_Window* window);
    ~WaylandFramebuffer();
    WaylandFramebuffer(const WaylandFramebuffer&) = delete;
    WaylandFramebuffer& operator=(const WaylandFramebuffer&) = delete;

    // The buffer to draw next, `width` x `height` pixels of 0x00RRGGBB,
    // holding what the compositor was last given; `lost` is true when it
    // holds nothing yet (black). nullptr when there is no memory for it.
    SDL_Surface* Begin(int width, int height, bool& lost);
    // Gives the buffer that Begin returned to the compositor; only `areas`
    // (buffer pixels) changed since the last commit.
    void Commit(std::span<const SDL_Rect> areas);

    // Used by the registry's listener.
    void Offer(wl_registry* registry, unsigned name, const char* interface);

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        SDL_Surface* surface = nullptr;
        void* memory = nullptr;
        std::size_t bytes = 0;
        bool busy = false;              // the compositor may still read it
        bool filled = false;            // it was drawn once
        std::vector<SDL_Rect> missed;   // what changed since it was last drawn
        bool missedEverything = false;  // new beside a buffer shown: all of it to copy
    };

    WaylandFramebuffer(wl_display* display, wl_surface* surface);
    std::unique_ptr<Buffer> MakeBuffer(int width, int height);
    void Release(std::unique_ptr<Buffer>& buffer);
    Buffer* FreeBuffer(int width, int height);
    void CatchUp(Buffer& buffer);

    wl_display* display_;
    wl_surface* surface_;
    wl_event_queue* queue_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    Buffer* drawing_ = nullptr;  // Begin's, until Commit
    Buffer* shown_ = nullptr;    // the last committed
};

}  // namespace platform
