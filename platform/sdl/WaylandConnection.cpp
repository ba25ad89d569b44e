/*
 * Turns the error that libwayland keeps for SDL's display into a one-line message.
 */
#include "platform/sdl/WaylandConnection.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstring>

namespace platform {

std::string WaylandConnectionFailure(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to know the struct's layout, so it must be set first.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
        return {};
    int error = wl_display_get_error(info.info.wl.display);
    if (error == 0) return {};
    return std::string("the connection to the Wayland compositor was lost (") + std::strerror(error) + ")";
}

}  // namespace platform
