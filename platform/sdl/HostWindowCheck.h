#pragma once
// Asks the X server whether the window that XScreenSaver named is there,
// before SDL is given it: SDL would meet a BadWindow error, and Xlib's
// default handler ends the program with a report of several lines.

namespace platform {

enum class HostWindowPresence {
    Present,
    Missing,  // the server has no window of that id
    Unknown,  // no X display to ask: opening the display reports that itself
};

// On the display that DISPLAY names, on a connection of its own.
HostWindowPresence CheckHostWindow(unsigned long window);

}  // namespace platform
