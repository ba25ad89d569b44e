#pragma once
// What the program does when the X server refuses a request or the
// connection to it is lost: a window of ours destroyed by another program,
// the connection killed (xkill, xdotool windowkill), the server gone. Xlib
// would print several lines and exit; the program prints one line instead,
// "NAME: REASON", and ends at once with status 1. A protected saver's
// guardian then starts it again.

#include <string>

namespace platform {

// For every X connection of the process; set before SDL opens its own, so
// that the handlers SDL puts in front of it hand the errors on to it.
void InstallX11ErrorExit(const std::string& programName);

// SDL wakes its own wait for events by sending an event to one of its
// windows over a second connection to the X server. The server may take
// that request only after the window has been destroyed over the first
// connection (it happens on a loaded machine, most often as the program
// ends), and the handler above would then end the program with status 1 for
// an event that nobody needed. The filter lets exactly that error pass
// (BadWindow for SendEvent) and hands every other one on to the handler that
// was there before. Installed before SDL's video starts, it is the handler
// that SDL hands errors on to and puts back when its video ends, which is
// when most of these errors are read.
void FilterStaleWakeupErrors();

}  // namespace platform
