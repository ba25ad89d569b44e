#pragma once
// Which X window has the keyboard, asked of the server on the connection
// that SDL made a window on.

#include <SDL.h>

#include <optional>
#include <span>

namespace platform {

// Whether the X input focus lies on one of `windows` (or a window inside
// one); nullopt where SDL's video is not on X11.
std::optional<bool> X11FocusIsAmong(std::span<SDL_Window* const> windows);

}  // namespace platform
