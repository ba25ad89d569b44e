/*
 * Sleeps on the X connection's socket and, when signals are given, on their descriptor as well.
 * Create takes the display from the window and stores the signals pointer without owning it. Wait
 * looks at Xlib's queue before it polls, since events already read into memory would no longer
 * make the socket readable.
 */
#include "platform/sdl/X11EventWait.h"

#include <poll.h>

#include <optional>
#include <utility>

#include "platform/sdl/SignalWakeup.h"
#include "platform/sdl/X11Window.h"

namespace platform {

struct X11EventWait::Connection {
    Display* display = nullptr;
    const SignalWakeup* signals = nullptr;
};

std::unique_ptr<X11EventWait> X11EventWait::Create(SDL_Window* window, const SignalWakeup* signals)
{
    std::optional<X11Window> x11 = X11WindowOf(window);
    if (!x11) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = x11->display;
    connection->signals = signals;
    return std::unique_ptr<X11EventWait>(new X11EventWait(std::move(connection)));
}

X11EventWait::X11EventWait(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11EventWait::~X11EventWait() = default;

bool X11EventWait::Wait(int timeoutMs)
{
    // Flushes, then takes in whatever the server already sent.
    if (XEventsQueued(x_->display, QueuedAfterFlush) > 0) return true;
    int signalFd = x_->signals != nullptr ? x_->signals->Fd() : -1;
    pollfd watched[2] = { { ConnectionNumber(x_->display), POLLIN, 0 }, { signalFd, POLLIN, 0 } };
    // Without a signal descriptor, poll is given just the first entry.
    nfds_t count = signalFd < 0 ? 1 : 2;
    int ready = poll(watched, count, timeoutMs < 0 ? -1 : timeoutMs);
    if (count == 2 && (watched[1].revents & POLLIN) != 0) x_->signals->Drain();
    // Only 0, a timeout, gives false; a poll interrupted with -1 also counts as something come.
    return ready != 0;
}

}  // namespace platform
