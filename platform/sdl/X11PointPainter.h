#pragma once
// Has the X server draw the pixels of a window that were set one at a time
// (see PointLog), in the colours the surface holds when they are sent: one
// request for each colour, a few bytes a pixel, where putting the changed
// rectangles costs the server a scratch image for each and a trip to memory
// for every row of them. Nothing is waited for.
//
// Create() gives nullptr wherever this cannot work: another video driver
// than X11, a window whose pixel values are not 0x00RRGGBB.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/PointLog.h"
#include "platform/gfx/Surface.h"

namespace platform {

class X11PointPainter {
public:
    static std::unique_ptr<X11PointPainter> Create(SDL_Window* window);
    ~X11PointPainter();
    X11PointPainter(const X11PointPainter&) = delete;
    X11PointPainter& operator=(const X11PointPainter&) = delete;

    // The points are in window coordinates; `surface` holds their colours at the same places.
    void Draw(const PointLog& points, const PixelSource& surface);

private:
    struct Connection;
    explicit X11PointPainter(std::unique_ptr<Connection> connection);
    // Those of the list's points whose pixel has the list's colour.
    std::span<const std::uint32_t> StillOfColour(const PointLog::ColourList& list, const PixelSource& surface);

    std::unique_ptr<Connection> x_;
    std::vector<std::uint32_t> kept_;  // the points of one colour still of that colour
    std::vector<Pixel> colours_;       // the colours their pixels have now
};

}  // namespace platform
