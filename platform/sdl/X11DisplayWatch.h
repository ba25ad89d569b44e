#pragma once
// Screen changes on X (RandR): the backend asks the server to report them on
// SDL's connection, sees them among the X events that SDL passes on, and then
// reads the monitors from the server itself, since SDL's own list of displays
// does not follow a change of size.

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/gfx/Rect.h"

namespace platform {

class X11DisplayWatch {
public:
    // nullptr when the window is not on X, or the server has no RandR.
    static std::unique_ptr<X11DisplayWatch> Create(SDL_Window* window);
    ~X11DisplayWatch();
    X11DisplayWatch(const X11DisplayWatch&) = delete;
    X11DisplayWatch& operator=(const X11DisplayWatch&) = delete;

    // The window-system event reports a change of the screen or its monitors.
    bool IsChange(const SDL_Event& windowSystemEvent);
    // The monitors as they are now, the primary first, in the root window's
    // coordinates; the whole root window when the server names none.
    std::vector<Rect> Displays() const;

private:
    struct Connection;
    explicit X11DisplayWatch(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> x_;
};

}  // namespace platform
