#pragma once
// The X connection and window that SDL made a window on, for the parts of the
// backend that talk to the X server themselves. Included by their sources
// only: it brings in Xlib, whose macros the rest of the backend stays clear of.

#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>

namespace platform {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

// nullopt for no window, or one that SDL did not make on X11.
std::optional<X11Window> X11WindowOf(SDL_Window* window);

}  // namespace platform
