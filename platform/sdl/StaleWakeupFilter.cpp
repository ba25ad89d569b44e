#include "platform/sdl/StaleWakeupFilter.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace platform {
namespace {

// Numbers of the X protocol: the error BadWindow, the request SendEvent.
constexpr int kBadWindow = 3;
constexpr int kSendEventRequest = 25;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previous = nullptr;

int FilterError(Display* display, XErrorEvent* error)
{
    if (error->error_code == kBadWindow && error->request_code == kSendEventRequest) return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

// The X library is SDL's, found among the loaded libraries rather than linked:
// the backend itself makes no X calls.
bool FilterStaleWakeupErrors()
{
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return false;
    auto install = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler"));
    if (install != nullptr) {
        ErrorHandler current = install(&FilterError);
        if (current != &FilterError) previous = current;
    }
    dlclose(library);
    return install != nullptr;
}

}  // namespace platform
