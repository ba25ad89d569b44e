/*
 * Detects screen changes through RandR and reads the monitor layout from the server on request.
 * Create works on the X connection the window already uses, learns where RandR's event numbers
 * begin and selects its events on the root window. IsChange compares each event passed to it with
 * that first number, while Displays asks the server anew at every call and keeps no list between
 * calls.
 */
#include "platform/sdl/X11DisplayWatch.h"

#include <SDL_syswm.h>
#include <X11/extensions/Xrandr.h>

#include "platform/sdl/X11Window.h"

namespace platform {

struct X11DisplayWatch::Connection {
    Display* display = nullptr;
    Window root = 0;
    int eventBase = 0;
};

std::unique_ptr<X11DisplayWatch> X11DisplayWatch::Create(SDL_Window* window)
{
    std::optional<X11Window> x11 = X11WindowOf(window);
    if (!x11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = x11->display;
    connection->root = DefaultRootWindow(x11->display);
    int errorBase = 0;
    // The server assigns extension event numbers at run time, so the base has to be kept for
    // IsChange. The error base is demanded by the call but not used.
    if (!XRRQueryExtension(x11->display, &connection->eventBase, &errorBase)) return nullptr;
    // The mask replaces this connection's one: SDL follows outputs coming and going.
    XRRSelectInput(x11->display, connection->root,
                   RRScreenChangeNotifyMask | RROutputChangeNotifyMask | RRCrtcChangeNotifyMask);
    return std::unique_ptr<X11DisplayWatch>(new X11DisplayWatch(std::move(connection)));
}

X11DisplayWatch::X11DisplayWatch(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11DisplayWatch::~X11DisplayWatch() = default;

bool X11DisplayWatch::IsChange(const SDL_Event& windowSystemEvent)
{
    const SDL_SysWMmsg* message = windowSystemEvent.syswm.msg;
    if (windowSystemEvent.type != SDL_SYSWMEVENT || message == nullptr || message->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    // A copy, because XRRUpdateConfiguration wants a pointer it may write through and the message
    // is const.
    XEvent event = message->msg.x11.event;
    // RandR's codes count from the base: with a base of 89, RRScreenChangeNotify (0) arrives as 89
    // and RRNotify (1) as 90.
    if (event.type == x_->eventBase + RRScreenChangeNotify) {
        XRRUpdateConfiguration(&event);  // Xlib's idea of the screen's size
        return true;
    }
    return event.type == x_->eventBase + RRNotify;
}

std::vector<Rect> X11DisplayWatch::Displays() const
{
    std::vector<Rect> displays;
    int count = 0;
    // True asks for active monitors only. Without a reply the count is not positive, so the loop
    // is skipped and the root window's size stands in below.
    XRRMonitorInfo* monitors = XRRGetMonitors(x_->display, x_->root, True, &count);
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& monitor = monitors[i];
        Rect bounds = Rect::FromSize(monitor.x, monitor.y, monitor.width, monitor.height);
        if (monitor.primary)
            displays.insert(displays.begin(), bounds);
        else
            displays.push_back(bounds);
    }
    if (monitors != nullptr) XRRFreeMonitors(monitors);
    if (displays.empty()) {
        XWindowAttributes root {};
        if (XGetWindowAttributes(x_->display, x_->root, &root))
            displays.push_back(Rect::FromSize(0, 0, root.width, root.height));
    }
    return displays;
}

}  // namespace platform
