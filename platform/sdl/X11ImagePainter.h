#pragma once
// Puts a surface's pixels into an X window with XPutImage, a few rows at a
// time through one small buffer, read from the surface as it is (indexed or
// direct) on the way. A window shown this way holds no copy of its pixels
// on the program's side, where SDL's window surface is as large as the
// window: the saver draws its ticks as points (X11PointPainter), and only
// the first present, an expose or a dialog over it puts rectangles. Nothing
// is waited for.
//
// Create() gives nullptr wherever this cannot work: another video driver
// than X11, a window whose pixel values are not 0x00RRGGBB in 32 bits.

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Surface.h"

namespace platform {

class X11ImagePainter {
public:
    static std::unique_ptr<X11ImagePainter> Create(SDL_Window* window);
    ~X11ImagePainter();
    X11ImagePainter(const X11ImagePainter&) = delete;
    X11ImagePainter& operator=(const X11ImagePainter&) = delete;

    // Window pixel p of `area` (window coordinates, within the window;
    // clipped to the source) shows source pixel p + sourceOffset.
    void Put(const PixelSource& source, Point sourceOffset, const Rect& area);
    // Makes `area` of the window black.
    void Clear(const Rect& area);
    // Sends what was put.
    void Flush();

private:
    struct Connection;
    explicit X11ImagePainter(std::unique_ptr<Connection> connection);
    // Columns [first, end) of a strip.
    struct Columns {
        int first;
        int end;
    };
    void PutRows(const PixelSource& source, Point sourceOffset, const Rect& part);
    std::optional<Columns> DrawnColumns(const Rect& area) const;
    void PutStrip(const Rect& area, Columns drawn);

    std::unique_ptr<Connection> x_;
    std::vector<Pixel> strip_;  // the rows on their way to the server
};

}  // namespace platform
