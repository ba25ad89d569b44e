#include "platform/sdl/X11EventWait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <utility>

namespace platform {

struct X11EventWait::Connection {
    Display* display = nullptr;
};

std::unique_ptr<X11EventWait> X11EventWait::Create(SDL_Window* window)
{
    if (window == nullptr) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = info.info.x11.display;
    return std::unique_ptr<X11EventWait>(new X11EventWait(std::move(connection)));
}

X11EventWait::X11EventWait(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11EventWait::~X11EventWait() = default;

bool X11EventWait::Wait(int timeoutMs)
{
    // Flushes, then takes in whatever the server already sent.
    if (XEventsQueued(x_->display, QueuedAfterFlush) > 0) return true;
    pollfd socket { ConnectionNumber(x_->display), POLLIN, 0 };
    return poll(&socket, 1, timeoutMs < 0 ? -1 : timeoutMs) != 0;
}

}  // namespace platform
