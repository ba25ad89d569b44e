#include "platform/sdl/SaverSelection.h"

#include <optional>

#include "platform/sdl/LockGuardian.h"
#include "platform/sdl/X11WindowOf.h"

namespace platform {

bool ClaimSaverSelection(SDL_Window* saverWindow)
{
    std::optional<X11Window> x11 = X11WindowOf(saverWindow);
    if (!x11) return true;
    Display* display = x11->display;
    Atom selection = XInternAtom(display, "_POLYDRA_SAVER", False);
    // A protected saver that its guardian started again after the last one
    // died takes the selection over: the server may not yet have closed the
    // dead saver's connection, and leaving would uncover the desktop.
    bool takeOver = StartedAgainByGuardian();
    XGrabServer(display);
    bool free = takeOver || XGetSelectionOwner(display, selection) == None;
    if (free) XSetSelectionOwner(display, selection, x11->window, CurrentTime);
    XUngrabServer(display);
    XFlush(display);
    return free;
}

}  // namespace platform
