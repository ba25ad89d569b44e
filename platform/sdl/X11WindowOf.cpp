/*
 * Gets the X display and window from SDL's window information, setting the version first because
 * SDL checks it before filling the structure.
 */
#include "platform/sdl/X11WindowOf.h"

#include <SDL_syswm.h>

namespace platform {

std::optional<X11Window> X11WindowOf(SDL_Window* window)
{
    if (window == nullptr) return std::nullopt;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window { info.info.x11.display, info.info.x11.window };
}

}  // namespace platform
