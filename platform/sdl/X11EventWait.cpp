#include "platform/sdl/X11EventWait.h"

#include <poll.h>

#include <optional>
#include <utility>

#include "platform/sdl/X11WindowOf.h"

namespace platform {

struct X11EventWait::Connection {
    Display* display = nullptr;
};

std::unique_ptr<X11EventWait> X11EventWait::Create(SDL_Window* window)
{
    std::optional<X11Window> x11 = X11WindowOf(window);
    if (!x11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = x11->display;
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
