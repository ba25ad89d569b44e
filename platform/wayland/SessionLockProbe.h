#pragma once
// Whether the program runs on a Wayland session, and whether its compositor
// lets a client lock the session (ext-session-lock-v1). Nothing else on
// Wayland can lock: X grabs under XWayland hold nothing against Wayland
// clients, and a full-screen window can be left with the compositor's keys.

namespace platform {

enum class SessionLockOffer {
    NoWaylandSession,  // WAYLAND_DISPLAY is not set, or no compositor answers there
    NotOffered,        // a compositor answers, without the session-lock protocol
    Offered,
};

// Connects to the compositor that WAYLAND_DISPLAY names, reads its globals
// and disconnects.
SessionLockOffer ProbeSessionLock();

}  // namespace platform
