#pragma once
// A tiny program written straight on the system's calls, for running the
// headless runner end to end without the framework.
//
// It shows one popup window of class "HeadlessProbe", titled "Probe", at
// (20, 10) with a size of 100x60. Its paint fills the window red; a 50 ms
// timer draws a green polyline (0,0) (10,0) (10,10) on each tick and counts
// the ticks. A child window of class "ProbeChild" (id 42, text "child") lies at
// (50, 30) in it, 20x10. Typing 'q' destroys the window and the program returns the
// number on its command line (0 without one). The command line "return N"
// returns N at once, without a window; "ask" shows a message box "Go on?"
// with OK and Cancel and returns its answer; "controls" adds one standard
// control of each kind to the window, in states a report must show, with the
// focus on the first edit field.

#include <string>

#include "platform/base/TimeOfDay.h"

namespace probe {

int ProbeMain(const char* commandLine);

// What the last run saw.
struct ProbeRecord {
    std::string commandLine;
    std::string profileDir;  // $POLYDRA_PROFILE_DIR while it ran
    int ticks = 0;
    unsigned lastTickTime = 0;          // the backend's clock at the last tick
    platform::TimeOfDay lastTickClock;  // the time of day at the last tick
};
const ProbeRecord& LastProbeRun();

}  // namespace probe
