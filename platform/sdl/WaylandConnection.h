#pragma once
// The connection to the Wayland compositor that SDL opened. When it breaks
// (the compositor ends, or refuses a request and closes it) SDL only reports
// the end of the session; the backend asks here whether that is what
// happened, to end the program with one line and status 1 instead of 0, as
// a lost X connection does.

#include <SDL.h>

#include <string>

namespace platform {

// The reason the connection that `window` is on broke; empty while it
// holds, or where the window is not on Wayland.
std::string WaylandConnectionFailure(SDL_Window* window);

}  // namespace platform
