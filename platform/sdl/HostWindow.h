#pragma once
// The window that another program hands the saver to draw in. XScreenSaver
// starts its hacks with XSCREENSAVER_WINDOW in the environment, or with
// "-window-id ID" on the command line, naming an X window by its id in
// decimal or in hexadecimal after "0x". Before SDL is given the window, the
// server is asked whether it is there; once the saver draws in it, the parts
// of it that the server lost are drawn again.

#include <SDL.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/backend/InputEvent.h"
#include "platform/gfx/Rect.h"

namespace platform {

class SdlPresenter;

struct HostWindowRequest {
    std::optional<unsigned long> window;  // none: the program shows windows of its own
    std::string error;                    // why a named window cannot be used; empty when none
    std::string source;                   // where it was named: "-window-id" or "XSCREENSAVER_WINDOW"
    std::string text;                     // the id as it was written there
};

// `arguments` without the program's name. "-window-id" wins over the
// environment's value (nullptr or empty: not set).
HostWindowRequest HostWindowFrom(std::span<const std::string_view> arguments, const char* environmentValue);

// Decimal, or hexadecimal after "0x" or "0X"; nullopt for anything else, for
// 0 (no window) and for ids beyond 32 bits.
std::optional<unsigned long> ParseWindowId(std::string_view text);

// Whether the window is there, asked before SDL is given it: SDL would meet
// a BadWindow error, and Xlib's default handler ends the program with a
// report of several lines.
enum class HostWindowPresence {
    Present,
    Missing,  // the server has no window of that id
    Unknown,  // no X display to ask: opening the display reports that itself
};

// On the display that DISPLAY names, on a connection of its own.
HostWindowPresence CheckHostWindow(unsigned long window);

// The parts of the host window that the X server lost, when a window over it
// went away or moved. SDL asks for no events on a window it did not make, so
// the backend asks for these itself and reads them from SDL's window-system
// events; the platform erases those parts and the saver draws there again.

// Adds Expose events of the host window to what the server sends this program.
void WatchHostExposure(SDL_Window* host);

// The lost area of an Expose event of that window, in its own coordinates;
// nullopt for every other event.
std::optional<Rect> HostExposureOf(const SDL_Event& windowSystemEvent, SDL_Window* host);

// ExposeWindow for the saver shown in the host window, when the event is an
// Expose of that window.
std::optional<InputEvent> HostExposureEvent(const SDL_Event& windowSystemEvent, const SdlPresenter& windows);

}  // namespace platform
