/*
 * Draws a surface onto an SDL window through the MIT-SHM extension, so its pixels never travel
 * over the connection. Create fills a Connection in steps that build on one another: window, image
 * of matching layout, attached segment, graphics context. When a step fails it returns nullptr,
 * and the Connection's destructor releases whatever was obtained by then. Put then sends its
 * requests on SDL's own display.
 */
#include "platform/sdl/X11SharedImage.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <bit>

namespace platform {
namespace {

// What the error handler needs while a segment is being attached.
constexpr unsigned char kShmAttachRequest = 1;  // X_ShmAttach, the extension's minor request
int shmMajorOpcode = 0;
bool attachRefused = false;
XErrorHandler handlerBefore = nullptr;

// Runs while the XSync in Attach reads from the server. Only an error of the attach request is
// swallowed; those of other requests, perhaps sent earlier, go on to the previous handler.
int NoteAttachRefused(Display* display, XErrorEvent* error)
{
    if (error->request_code == shmMajorOpcode && error->minor_code == kShmAttachRequest) {
        attachRefused = true;
        return 0;
    }
    return handlerBefore != nullptr ? handlerBefore(display, error) : 0;
}

// 0x00RRGGBB in 32 bits, in this machine's byte order, rows one after the
// other: the surface's own layout. (SDL gives its windows a DirectColor
// visual where there is one, with a colour map that passes every value
// through, as for TrueColor.)
bool TakesSurfacePixels(const XImage& image, const Visual& visual, const Surface& surface)
{
    int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    bool direct = visual.c_class == TrueColor || visual.c_class == DirectColor;
    // Rows must follow without padding: a surface 641 pixels wide needs exactly 2564 bytes per
    // line, or each row would appear shifted against the one above.
    return direct && visual.red_mask == 0xFF0000 && visual.green_mask == 0x00FF00 && visual.blue_mask == 0x0000FF &&
           image.bits_per_pixel == 32 && image.byte_order == nativeOrder &&
           image.bytes_per_line == surface.Width() * static_cast<int>(sizeof(Pixel));
}

}  // namespace

// Display and window remain SDL's, so this must be destroyed while SDL's display is still open.
// The image keeps the address of segment, so a Connection must stay where it was made.
struct X11SharedImage::Connection {
    Display* display = nullptr;
    Window window = 0;
    XImage* image = nullptr;
    XShmSegmentInfo segment {};
    const Pixel* pixels = nullptr;
    bool attached = false;
    GC gc = nullptr;

    ~Connection()
    {
        if (gc != nullptr) XFreeGC(display, gc);
        if (attached) XShmDetach(display, &segment);
        if (image != nullptr) {
            image->data = nullptr;  // the surface's pixels are not the X library's to free
            XDestroyImage(image);
        }
        if (display != nullptr) XFlush(display);
    }

    bool MakeImage(const Surface& surface)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.visual == nullptr) return false;
        image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                                &segment, static_cast<unsigned>(surface.Width()), static_cast<unsigned>(surface.Height()));
        return image != nullptr && TakesSurfacePixels(*image, *attributes.visual, surface);
    }

    // The server attaches the segment read-only. One on another machine
    // refuses it, with an error that would otherwise end the program.
    bool Attach(const Surface& surface, int segmentId)
    {
        pixels = surface.Pixels().data();
        segment.shmid = segmentId;
        // The server is told the offset of data from shmaddr, here 0, so the pixels must begin at
        // the very start of the segment.
        segment.shmaddr = image->data = reinterpret_cast<char*>(const_cast<Pixel*>(pixels));
        segment.readOnly = True;
        int firstEvent = 0;
        int firstError = 0;
        if (XQueryExtension(display, "MIT-SHM", &shmMajorOpcode, &firstEvent, &firstError) == 0) return false;
        attachRefused = false;
        handlerBefore = XSetErrorHandler(&NoteAttachRefused);
        Status sent = XShmAttach(display, &segment);
        // Errors arrive asynchronously: without this round trip attachRefused would still be false
        // below, and the refusal would reach the restored handler.
        XSync(display, False);
        XSetErrorHandler(handlerBefore);
        attached = sent != 0 && !attachRefused;
        return attached;
    }
};

std::unique_ptr<X11SharedImage> X11SharedImage::Create(SDL_Window* window, const Surface& surface, int segment)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (surface.Width() <= 0 || surface.Height() <= 0 || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->display = info.info.x11.display;
    connection->window = info.info.x11.window;
    if (XShmQueryExtension(connection->display) == 0) return nullptr;
    if (!connection->MakeImage(surface) || !connection->Attach(surface, segment)) return nullptr;
    XGCValues values {};
    values.graphics_exposures = False;
    connection->gc = XCreateGC(connection->display, connection->window, GCGraphicsExposures, &values);
    if (connection->gc == nullptr) return nullptr;
    return std::unique_ptr<X11SharedImage>(new X11SharedImage(std::move(connection)));
}

X11SharedImage::X11SharedImage(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11SharedImage::~X11SharedImage() = default;

// The address alone is not enough: a new surface can land where a freed one was, with another
// segment or size.
bool X11SharedImage::Shows(const Surface& surface, int segment) const
{
    return x_->segment.shmid == segment && x_->pixels == surface.Pixels().data() &&
           x_->image->width == surface.Width() && x_->image->height == surface.Height();
}

void X11SharedImage::Put(std::span<const Rect> areas)
{
    Rect bounds { 0, 0, x_->image->width, x_->image->height };
    for (const Rect& area : areas) {
        // The server rejects a source area that leaves the image, so it is cut first: in a
        // 640-pixel-wide image, x 600 to 700 becomes 600 to 640.
        Rect part = area.Intersect(bounds);
        if (part.IsEmpty()) continue;
        XShmPutImage(x_->display, x_->window, x_->gc, x_->image, part.left, part.top, part.left, part.top,
                     static_cast<unsigned>(part.Width()), static_cast<unsigned>(part.Height()), False);
    }
    // Xlib buffers requests; this sends them without waiting for an answer.
    XFlush(x_->display);
}

}  // namespace platform
