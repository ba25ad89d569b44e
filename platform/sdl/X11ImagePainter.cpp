#include "platform/sdl/X11ImagePainter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/sdl/X11Window.h"

namespace platform {
namespace {

// About 128 KiB a request: a few rows of a large screen.
constexpr std::size_t stripPixels = std::size_t { 1 } << 15;

}  // namespace

struct X11ImagePainter::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;

    ~Connection()
    {
        if (gc != nullptr) {
            XFreeGC(display, gc);
            XFlush(display);
        }
    }

    // An image of `width` x `height` pixels over `pixels`, in this machine's
    // byte order; nullptr when Xlib cannot make it.
    XImage* ImageOver(Pixel* pixels, int imageWidth, int imageHeight) const
    {
        XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                     reinterpret_cast<char*>(pixels), static_cast<unsigned>(imageWidth),
                                     static_cast<unsigned>(imageHeight), 32,
                                     imageWidth * static_cast<int>(sizeof(Pixel)));
        if (image == nullptr) return nullptr;
        image->byte_order = LSBFirst;  // Xlib swaps where the server wants the other order
        return image;
    }
};

std::unique_ptr<X11ImagePainter> X11ImagePainter::Create(SDL_Window* window)
{
    std::optional<SurfacePixelWindow> target = SurfacePixelWindowOf(window);
    if (!target) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = target->x11.display;
    connection->window = target->x11.window;
    connection->visual = target->attributes.visual;
    connection->depth = target->attributes.depth;
    // The pixels go as they are only where the server keeps 32 bits a pixel.
    Pixel probe = 0;
    XImage* image = connection->ImageOver(&probe, 1, 1);
    if (image == nullptr) return nullptr;
    bool asIs = image->bits_per_pixel == 32;
    image->data = nullptr;  // the pixel is not Xlib's to free
    XDestroyImage(image);
    if (!asIs) return nullptr;
    XGCValues values {};
    values.graphics_exposures = False;
    values.foreground = 0;
    connection->gc = XCreateGC(connection->display, connection->window, GCGraphicsExposures | GCForeground, &values);
    if (connection->gc == nullptr) return nullptr;
    return std::unique_ptr<X11ImagePainter>(new X11ImagePainter(std::move(connection)));
}

X11ImagePainter::X11ImagePainter(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11ImagePainter::~X11ImagePainter() = default;

void X11ImagePainter::Put(const PixelSource& source, Point sourceOffset, const Rect& area)
{
    Rect part = area.Intersect(source.Bounds().Offset(-sourceOffset.x, -sourceOffset.y));
    if (!part.IsEmpty()) PutRows(source, sourceOffset, part);
}

// The rows of `part` in strips of as many whole rows as the buffer holds;
// black strips one after another go as one fill.
void X11ImagePainter::PutRows(const PixelSource& source, Point sourceOffset, const Rect& part)
{
    int width = part.Width();
    int rowsAtOnce = static_cast<int>(std::max<std::size_t>(1, stripPixels / static_cast<std::size_t>(width)));
    strip_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(std::min(rowsAtOnce, part.Height())));
    int blackFrom = part.top;  // where the black strips not yet filled begin
    for (int top = part.top; top < part.bottom; top += rowsAtOnce) {
        int rows = std::min(rowsAtOnce, part.bottom - top);
        for (int row = 0; row < rows; ++row) {
            source.ReadRow(top + row + sourceOffset.y, part.left + sourceOffset.x, part.right + sourceOffset.x,
                           strip_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width));
        }
        Rect strip = Rect::FromSize(part.left, top, width, rows);
        std::optional<Columns> drawn = DrawnColumns(strip);
        if (!drawn) continue;
        Clear({ part.left, blackFrom, part.right, top });
        blackFrom = strip.bottom;
        PutStrip(strip, *drawn);
    }
    Clear({ part.left, blackFrom, part.right, part.bottom });
}

// The columns of the strip read for `area` between its first and its last
// pixel that is not black; nullopt when all of it is black.
std::optional<X11ImagePainter::Columns> X11ImagePainter::DrawnColumns(const Rect& area) const
{
    int width = area.Width();
    Columns drawn { width, 0 };
    for (int row = 0; row < area.Height(); ++row) {
        const Pixel* pixels = strip_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        int left = 0;
        while (left < width && pixels[left] == 0) ++left;
        if (left == width) continue;  // a black row
        int right = width;
        while (pixels[right - 1] == 0) --right;
        drawn.first = std::min(drawn.first, left);
        drawn.end = std::max(drawn.end, right);
    }
    if (drawn.first >= drawn.end) return std::nullopt;
    return drawn;
}

// Puts the strip read for `area`, its black columns at either side filled
// instead: a fill costs the server next to nothing, and a saver's screen is
// black but for the figure.
void X11ImagePainter::PutStrip(const Rect& area, Columns drawn)
{
    Clear({ area.left, area.top, area.left + drawn.first, area.bottom });
    Clear({ area.left + drawn.end, area.top, area.right, area.bottom });
    XImage* image = x_->ImageOver(strip_.data(), area.Width(), area.Height());
    if (image == nullptr) return;
    XPutImage(x_->display, x_->window, x_->gc, image, drawn.first, 0, area.left + drawn.first, area.top,
              static_cast<unsigned>(drawn.end - drawn.first), static_cast<unsigned>(area.Height()));
    image->data = nullptr;  // the strip is ours
    XDestroyImage(image);
}

void X11ImagePainter::Clear(const Rect& area)
{
    if (area.IsEmpty()) return;
    XFillRectangle(x_->display, x_->window, x_->gc, area.left, area.top, static_cast<unsigned>(area.Width()),
                   static_cast<unsigned>(area.Height()));
}

void X11ImagePainter::Flush()
{
    XFlush(x_->display);
}

}  // namespace platform
