/*
 * Sends logged points to the window colour by colour, leaving out a colour with no points to draw.
 * Create makes the graphics context that every Draw uses. Draw walks the log's colour lists and,
 * when the log is not in order, has StillOfColour narrow each list against the surface first. The
 * scratch vectors and the remembered foreground colour carry over from one Draw to the next.
 */
#include "platform/sdl/X11PointPainter.h"

#include <bit>
#include <optional>
#include <utility>

#include "platform/sdl/X11Window.h"

namespace platform {
struct X11PointPainter::Connection {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    std::uint32_t foreground = 0;
    // Needed beside the colour because 0 is a valid colour and cannot mean that none was set yet.
    bool foregroundSet = false;

    ~Connection()
    {
        if (gc != nullptr) {
            XFreeGC(display, gc);
            XFlush(display);
        }
    }
};

std::unique_ptr<X11PointPainter> X11PointPainter::Create(SDL_Window* window)
{
    // On a little-endian machine x is the low half of the number and y the high half: 0x00020005
    // is the point x 5, y 2. This lets Draw pass the points on without converting them.
    static_assert(sizeof(XPoint) == sizeof(std::uint32_t) && std::endian::native == std::endian::little,
                  "a logged point is an XPoint in memory");
    std::optional<SurfacePixelWindow> target = SurfacePixelWindowOf(window);
    if (!target) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = target->x11.display;
    connection->window = target->x11.window;
    XGCValues values {};
    values.graphics_exposures = False;
    connection->gc = XCreateGC(connection->display, connection->window, GCGraphicsExposures, &values);
    if (connection->gc == nullptr) return nullptr;
    return std::unique_ptr<X11PointPainter>(new X11PointPainter(std::move(connection)));
}

X11PointPainter::X11PointPainter(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11PointPainter::~X11PointPainter() = default;

void X11PointPainter::Draw(const PointLog& points, const PixelSource& surface)
{
    for (const PointLog::ColourList& list : points.Colours()) {
        // In order, the server's drawing leaves each pixel in its last colour;
        // else a pixel set in this colour and then in another goes with the other.
        std::span<const std::uint32_t> sent(list.points.get(), list.count);
        // A pixel set red and then blue is in both lists; the surface holds blue, so it is dropped
        // from the red list and the order of sending no longer matters.
        if (!points.InOrder()) sent = StillOfColour(list, surface);
        if (sent.empty()) continue;
        if (!x_->foregroundSet || x_->foreground != list.colour) {
            XSetForeground(x_->display, x_->gc, list.colour);
            x_->foreground = list.colour;
            x_->foregroundSet = true;
        }
        // XDrawPoints only reads the points.
        XDrawPoints(x_->display, x_->window, x_->gc, reinterpret_cast<XPoint*>(const_cast<std::uint32_t*>(sent.data())),
                    static_cast<int>(sent.size()), CoordModeOrigin);
    }
    XFlush(x_->display);
}

std::span<const std::uint32_t> X11PointPainter::StillOfColour(const PointLog::ColourList& list,
                                                              const PixelSource& surface)
{
    // The returned span looks into kept_ and holds only until the next call. Draw can reuse it for
    // each colour because XDrawPoints copies the points into its request.
    kept_.clear();
    colours_.resize(list.count);
    surface.ReadPoints({ list.points.get(), list.count }, colours_.data());
    for (std::size_t i = 0; i < list.count; ++i) {
        if (colours_[i] == list.colour) kept_.push_back(list.points[i]);
    }
    return kept_;
}

}  // namespace platform
