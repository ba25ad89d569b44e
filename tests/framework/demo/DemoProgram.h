#pragma once
// A small program on the window framework, for running through a backend:
// a 320 x 240 window titled "Framework Demo" at (40, 40) with a white client
// area, on which a 20 x 20 blue square moves 4 pixels to the right on every
// timer tick (wrapping at the right edge), 40 pixels from the top. Any key
// closes the window and ends the program with 0.
//
// commandLine: the tick period in milliseconds as its first argument
// (default 50, also for anything that is not a positive number).
// The platform must be started first; the call runs until the window closes.

int DemoProgramMain(const char* commandLine);
