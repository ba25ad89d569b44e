#pragma once
// A surface whose pixels are in a shared memory segment (see PixelAllocator),
// seen by the X server as an image: a window that SDL made on an X display
// is drawn from it with one short request per area, with no copy on the
// program's side and no wait for the server. (SDL's own window surface is
// a copy, and SDL waits for the server to finish every update, which costs
// the saver a second sleep and wake-up each frame.)
//
// The program changes only pixels of the areas it puts next, so a put that
// the server reads while the next frame is being drawn is made good by that
// frame's put: what the window shows is always the last frame.
//
// Create() gives nullptr wherever this cannot work: another video driver
// than X11, a server without MIT-SHM or on another machine, a window whose
// pixels are not 32-bit 0x00RRGGBB.

#include <SDL.h>

#include <memory>
#include <span>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"

namespace platform {

class X11SharedImage {
public:
    static std::unique_ptr<X11SharedImage> Create(SDL_Window* window, const Surface& surface, int segment);
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    // Whether this is the image of that surface's pixels in that segment.
    bool Shows(const Surface& surface, int segment) const;
    // Puts the areas (surface coordinates, inside it) on the window, at the same place.
    void Put(std::span<const Rect> areas);

private:
    struct Connection;
    explicit X11SharedImage(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> x_;
};

}  // namespace platform
