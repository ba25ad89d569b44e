#pragma once
// Waits on SDL's own connection to the X server for the next thing the
// server sends, in place of SDL_WaitEventTimeout: one flush and one poll(2)
// a wait, where SDL reads the empty socket a dozen times around its sleep.
// SDL's event pump then reads what came.
//
// Create() gives nullptr where SDL's video is not on X11.

#include <SDL.h>

#include <memory>

namespace platform {

class SignalWakeup;

class X11EventWait {
public:
    // For the X connection that `window` was made on; the wait also ends
    // when `signals` (which must outlive it) is written to.
    static std::unique_ptr<X11EventWait> Create(SDL_Window* window, const SignalWakeup* signals);
    ~X11EventWait();
    X11EventWait(const X11EventWait&) = delete;
    X11EventWait& operator=(const X11EventWait&) = delete;

    // Sends what is buffered, then sleeps until the server sends something,
    // a signal comes (also a SIGTERM or SIGINT that came since the last wait,
    // through the SignalWakeup) or `timeoutMs` pass (negative: no
    // limit). False when the time ran out with nothing come: there is nothing
    // for SDL to read.
    bool Wait(int timeoutMs);

private:
    struct Connection;
    explicit X11EventWait(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> x_;
};

}  // namespace platform
