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

}  // namespace platform
