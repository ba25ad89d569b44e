#include "platform/sdl/HostWindowCheck.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

bool errorSeen = false;

int NoteError(Display*, XErrorEvent*)
{
    errorSeen = true;
    return 0;
}

}  // namespace

HostWindowPresence CheckHostWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return HostWindowPresence::Unknown;
    // The handler is the process's: it stands only while this request is answered.
    errorSeen = false;
    XErrorHandler previous = XSetErrorHandler(NoteError);
    XWindowAttributes attributes;
    Status found = XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found != 0 && !errorSeen ? HostWindowPresence::Present : HostWindowPresence::Missing;
}

}  // namespace platform
