/*
 * Makes a short connection, lets WaylandRegistry collect the globals and judges by what it found,
 * without asking for a lock.
 */
#include "platform/wayland/SessionLockProbe.h"

#include <wayland-client.h>

#include <cstdlib>

#include "platform/wayland/WaylandRegistry.h"

namespace platform {

SessionLockOffer ProbeSessionLock()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    // Checked first because wl_display_connect(nullptr) falls back to a default socket name when
    // the variable is unset.
    if (name == nullptr || *name == '\0') return SessionLockOffer::NoWaylandSession;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return SessionLockOffer::NoWaylandSession;
    bool offered = false;
    {
        // The scope destroys the registry's proxies before their connection closes.
        WaylandRegistry registry(display);
        offered = registry.LockManager() != nullptr && registry.Compositor() != nullptr && registry.Shm() != nullptr &&
                  !registry.Outputs().empty();
    }
    wl_display_disconnect(display);
    return offered ? SessionLockOffer::Offered : SessionLockOffer::NotOffered;
}

}  // namespace platform
