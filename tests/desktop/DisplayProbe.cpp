/*
 * Reads and changes an X display over a connection of its own. Grab copies the root window's
 * pixels; TopLevels walks the root's children, and Find picks from its result by name. The other
 * methods create windows, move the focus or take a selection, and end in XSync so that the server
 * has carried out the requests before a test goes on. When the connection failed, display_ is null
 * and the public methods answer with an empty or zero result or do nothing.
 */
#include "tests/desktop/DisplayProbe.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>

namespace desktop {
namespace {

// Other programs' windows come and go while the probe looks at them: an
// error about a window that went in the middle of a query only means that
// window is no longer there.
bool windowGone = false;

// Replaces Xlib's default handler, which would end the test program on the first error. Xlib
// ignores the value returned.
int NoteWindowGone(Display* /*display*/, XErrorEvent* /*error*/)
{
    windowGone = true;
    return 0;
}

}  // namespace

std::size_t ScreenImage::Count(std::uint32_t colour) const
{
    return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

std::size_t ScreenImage::CountOther(std::uint32_t first, std::uint32_t second) const
{
    return static_cast<std::size_t>(
        std::count_if(pixels.begin(), pixels.end(), [=](std::uint32_t p) { return p != first && p != second; }));
}

DisplayProbe::DisplayProbe(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

DisplayProbe::~DisplayProbe()
{
    if (display_ == nullptr) return;
    if (own_ != 0) XDestroyWindow(display_, own_);
    // Covers and selection owners are not recorded; the server destroys them when the connection
    // closes.
    for (Window host : hosts_) XDestroyWindow(display_, host);
    XCloseDisplay(display_);
}

ScreenImage DisplayProbe::Grab()
{
    ScreenImage image;
    if (display_ == nullptr) return image;
    // The default screen's root: on a server with several X screens the others are not in the
    // picture.
    Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes {};
    XGetWindowAttributes(display_, root, &attributes);
    XImage* shot = XGetImage(display_, root, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // The size is still 0 by 0 here, so a failed grab counts no pixels of any colour. At must not
    // be used on such an image.
    if (shot == nullptr) return image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // The test servers have 24-bit true colour: red, green, blue in the masks 0xFF0000, 0xFF00, 0xFF.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The mask clears whatever the server leaves in the unused top byte, so that pixels
            // compare equal to plain 0xRRGGBB values.
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = static_cast<std::uint32_t>(
                                                                              XGetPixel(shot, x, y)) &
                                                                          0xFFFFFFu;
        }
    }
    XDestroyImage(shot);
    return image;
}

// Prefers the UTF-8 name and falls back to the older WM_NAME when that is absent or empty.
std::string DisplayProbe::NameOf(Window window)
{
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // The length 1024 counts units of four bytes, so up to 4096 bytes of the name are read.
    if (XGetWindowProperty(display_, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
    }
    // Xlib can return a buffer even when the property holds nothing of the type asked for, so it
    // is freed whatever became of the name.
    if (data != nullptr) XFree(data);
    if (!name.empty()) return name;
    char* plain = nullptr;
    if (XFetchName(display_, window, &plain) && plain != nullptr) {
        name = plain;
        XFree(plain);
    }
    return name;
}

std::vector<XWindowInfo> DisplayProbe::TopLevels()
{
    std::vector<XWindowInfo> shown;
    if (display_ == nullptr) return shown;
    Window root = DefaultRootWindow(display_);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The server lists children from bottom to top, which gives the result its stacking order.
    if (!XQueryTree(display_, root, &rootReturn, &parent, &children, &count)) return shown;
    // Errors of earlier requests arrive here, while the previous handler is still in place, and
    // are not mistaken for a vanished window.
    XSync(display_, False);
    XErrorHandler previous = XSetErrorHandler(&NoteWindowGone);
    for (unsigned i = 0; i < count; ++i) {
        windowGone = false;
        XWindowAttributes attributes {};
        // Leaves out windows that are not mapped, and those that went after the list was made.
        if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        XWindowInfo info;
        info.id = children[i];
        info.name = NameOf(children[i]);
        Window child = 0;
        // Asks for the window's own corner (0, 0) in root coordinates, so a border is not counted
        // in the place.
        XTranslateCoordinates(display_, children[i], root, 0, 0, &info.x, &info.y, &child);
        info.width = attributes.width;
        info.height = attributes.height;
        info.overrideRedirect = attributes.override_redirect != 0;
        // Errors arrive late; the round trip brings in those of this window before the flag is
        // read.
        XSync(display_, False);
        if (!windowGone) shown.push_back(info);
    }
    // The handler is global to the process, so it must go back before other X code runs.
    XSetErrorHandler(previous);
    if (children != nullptr) XFree(children);
    return shown;
}

// Of several windows with the same name the lowest one is returned.
std::optional<XWindowInfo> DisplayProbe::Find(const std::string& name)
{
    for (const XWindowInfo& window : TopLevels()) {
        if (window.name == name) return window;
    }
    return std::nullopt;
}

bool DisplayProbe::PointerInvisible()
{
    if (display_ == nullptr) return false;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
    if (cursor == nullptr) return false;
    std::size_t count = static_cast<std::size_t>(cursor->width) * cursor->height;
    // Pixels are ARGB in the low 32 bits of an unsigned long. The shape is invisible when the
    // alpha in bits 24 to 31 is 0 throughout.
    bool invisible = std::all_of(cursor->pixels, cursor->pixels + count,
                                 [](unsigned long p) { return (p >> 24) == 0; });
    XFree(cursor);
    return invisible;
}

void DisplayProbe::TakeFocus()
{
    if (display_ == nullptr) return;
    if (own_ == 0) {
        XSetWindowAttributes attributes {};
        // Keeps a window manager from intercepting the map request.
        attributes.override_redirect = True;
        own_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(display_, own_);
        // The server refuses the focus to a window that is not viewable, so the mapping has to be
        // done first.
        XSync(display_, False);
    }
    XSetInputFocus(display_, own_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void DisplayProbe::OwnSelection(const std::string& name)
{
    if (display_ == nullptr) return;
    // The window must stay: destroying it would give up the selection.
    Window owner = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, name.c_str(), False), owner, CurrentTime);
    XSync(display_, False);
}

Window DisplayProbe::FocusWindow()
{
    Window focus = 0;
    int revert = 0;
    if (display_ != nullptr) XGetInputFocus(display_, &focus, &revert);
    return focus;
}

Window DisplayProbe::MakeHostWindow(int x, int y, int width, int height, bool serverFillsExposed)
{
    if (display_ == nullptr) return 0;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    attributes.background_pixmap = None;
    // One client at a time may select button presses on a window, so a program given this window
    // cannot select them there as well.
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    // Just one background attribute is named, as the server reads only the fields in the mask. A
    // background pixmap of None makes it leave uncovered areas as they are.
    unsigned long background = serverFillsExposed ? CWBackPixel : CWBackPixmap;
    Window host = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | background | CWEventMask, &attributes);
    XStoreName(display_, host, "Host");
    XMapRaised(display_, host);
    XSync(display_, False);
    hosts_.push_back(host);
    return host;
}

Window DisplayProbe::MakeCover(int x, int y, int width, int height)
{
    if (display_ == nullptr) return 0;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    Window cover = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, cover);
    XSync(display_, False);
    return cover;
}

void DisplayProbe::RemoveWindow(Window window)
{
    if (display_ == nullptr) return;
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

// The id is a real one that the server has already forgotten, because RemoveWindow waits for the
// destruction before this returns.
Window DisplayProbe::GoneWindow()
{
    if (display_ == nullptr) return 0;
    Window gone = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    RemoveWindow(gone);
    return gone;
}

bool DisplayProbe::IsMapped(Window window)
{
    XWindowAttributes attributes {};
    return display_ != nullptr && XGetWindowAttributes(display_, window, &attributes) &&
           attributes.map_state == IsViewable;
}

}  // namespace desktop
