#pragma once
// The parts of the host window (XScreenSaver's) that the X server lost, when
// a window over it went away or moved. SDL asks for no events on a window it
// did not make, so the backend asks for these itself and reads them from
// SDL's window-system events; the platform erases those parts and the saver
// draws there again.

#include <SDL.h>

#include <optional>

#include "platform/backend/InputEvent.h"
#include "platform/gfx/Rect.h"

namespace platform {

class SdlPresenter;

// Adds Expose events of the host window to what the server sends this program.
void WatchHostExposure(SDL_Window* host);

// The lost area of an Expose event of that window, in its own coordinates;
// nullopt for every other event.
std::optional<Rect> HostExposureOf(const SDL_Event& windowSystemEvent, SDL_Window* host);

// ExposeWindow for the saver shown in the host window, when the event is an
// Expose of that window.
std::optional<InputEvent> HostExposureEvent(const SDL_Event& windowSystemEvent, const SdlPresenter& windows);

}  // namespace platform
