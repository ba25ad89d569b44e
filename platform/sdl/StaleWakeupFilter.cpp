#include "platform/sdl/StaleWakeupFilter.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

// Numbers of the X protocol: the error BadWindow, the request SendEvent.
constexpr int kBadWindow = 3;
constexpr int kSendEventRequest = 25;

XErrorHandler previous = nullptr;

int FilterError(Display* display, XErrorEvent* error)
{
    if (error->error_code == kBadWindow && error->request_code == kSendEventRequest) return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void FilterStaleWakeupErrors()
{
    XErrorHandler current = XSetErrorHandler(&FilterError);
    if (current != &FilterError) previous = current;
}

}  // namespace platform
