#pragma once
// SDL wakes its own wait for events by sending an event to one of its
// windows over a second connection to the X server. The server may take
// that request only after the window has been destroyed over the first
// connection (it happens on a loaded machine, most often as the program
// ends), and the X library's default handler would then end the program with
// status 1 for an event that nobody needed. The filter lets exactly that
// error pass (BadWindow for SendEvent) and hands every other one on to the
// handler that was there before.

namespace platform {

// Installs the filter over the current X error handler. Installed before
// SDL's video starts, it is the handler that SDL hands errors on to and puts
// back when its video ends, which is when most of these errors are read.
void FilterStaleWakeupErrors();

}  // namespace platform
