#pragma once
// One saver at a time on an X display. The running saver owns the display's
// selection "_POLYDRA_SAVER" with its window, for as long as that window
// lives; a saver that finds it owned leaves, as the system's running saver
// answers a request to start another. Elsewhere (Wayland) nothing is asked.

#include <SDL.h>

namespace platform {

// Takes the selection for the saver's (not yet shown) window; false when
// another saver owns it. Asking and taking are one step under a server grab,
// so of two savers that start together one wins.
bool ClaimSaverSelection(SDL_Window* saverWindow);

}  // namespace platform
