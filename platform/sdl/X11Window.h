#pragma once
// The X connection and window that SDL made a window on, for the parts of the
// backend that talk to the X server themselves. Included by their sources
// only: it brings in Xlib, whose macros the rest of the backend stays clear of.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <optional>

namespace platform {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

// nullopt for no window, or one that SDL did not make on X11.
inline std::optional<X11Window> X11WindowOf(SDL_Window* window)
{
    if (window == nullptr) return std::nullopt;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window { info.info.x11.display, info.info.x11.window };
}

// Whether the window's pixel values are 0x00RRGGBB, a surface's pixels as
// they are. (SDL gives its windows a DirectColor visual where there is one,
// with a colour map that passes every value through, as for TrueColor.)
inline bool TakesSurfacePixels(const Visual& visual)
{
    bool direct = visual.c_class == TrueColor || visual.c_class == DirectColor;
    return direct && visual.red_mask == 0xFF0000 && visual.green_mask == 0x00FF00 && visual.blue_mask == 0x0000FF;
}

// The X window of an SDL window whose pixel values are a surface's as they
// are, with its attributes; nullopt for any other window.
struct SurfacePixelWindow {
    X11Window x11;
    XWindowAttributes attributes;
};
inline std::optional<SurfacePixelWindow> SurfacePixelWindowOf(SDL_Window* window)
{
    std::optional<X11Window> x11 = X11WindowOf(window);
    if (!x11) return std::nullopt;
    SurfacePixelWindow found { *x11, {} };
    if (XGetWindowAttributes(x11->display, x11->window, &found.attributes) == 0 || found.attributes.visual == nullptr ||
        !TakesSurfacePixels(*found.attributes.visual)) {
        return std::nullopt;
    }
    return found;
}

}  // namespace platform
