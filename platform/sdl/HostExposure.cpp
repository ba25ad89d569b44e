/*
 * Lets the program learn which parts of a host window have to be drawn again. WatchHostExposure
 * asks the X server for Expose events, and HostExposureEvent turns each one into an input event
 * for the saver window, using HostExposureOf to filter and read it. Where the window is not an X11
 * one, nothing is selected or reported.
 */
#include "platform/sdl/HostExposure.h"

#include <SDL_syswm.h>

#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/X11WindowOf.h"

namespace platform {

void WatchHostExposure(SDL_Window* host)
{
    std::optional<X11Window> x11 = X11WindowOf(host);
    if (!x11) return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) return;
    // XSelectInput replaces this client's whole mask, so the events already selected are read
    // first and kept; ExposureMask alone would cut off the others.
    XSelectInput(x11->display, x11->window, attributes.your_event_mask | ExposureMask);
}

std::optional<Rect> HostExposureOf(const SDL_Event& windowSystemEvent, SDL_Window* host)
{
    const SDL_SysWMmsg* message = windowSystemEvent.syswm.msg;
    // The type and the subsystem are checked before the X11 part is read, since the message is a
    // union over the window systems.
    if (windowSystemEvent.type != SDL_SYSWMEVENT || message == nullptr || message->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& x = message->msg.x11.event;
    if (x.type != Expose) return std::nullopt;
    std::optional<X11Window> x11 = X11WindowOf(host);
    // Exposures of other windows are dropped here, as their coordinates would mean nothing for the
    // host.
    if (!x11 || x.xexpose.window != x11->window) return std::nullopt;
    return Rect::FromSize(x.xexpose.x, x.xexpose.y, x.xexpose.width, x.xexpose.height);
}

std::optional<InputEvent> HostExposureEvent(const SDL_Event& windowSystemEvent, const SdlPresenter& windows)
{
    if (!windows.ShowsSaverInHost()) return std::nullopt;
    SDL_Window* host = windows.AnyWindow();
    std::optional<Rect> lost = HostExposureOf(windowSystemEvent, host);
    std::optional<MirroredWindow> saver = windows.WindowOf(SDL_GetWindowID(host));
    if (!lost || !saver) return std::nullopt;
    InputEvent exposed;
    exposed.kind = InputEvent::Kind::ExposeWindow;
    exposed.windowId = saver->id;
    // X reports the area relative to the host window, so the saver's origin is added: with an
    // origin of (100, 50), an area at (10, 20) moves to (110, 70).
    exposed.area = lost->Offset(saver->origin.x, saver->origin.y);
    return exposed;
}

}  // namespace platform
