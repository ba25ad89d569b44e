#pragma once
// The windows' part of the headless `state` report: one line per visible
// top-level window, top first, each followed by one line per child control.
// Everything is read through the system's calls, as any program could.

#include <iosfwd>

namespace platform {

void WriteWindowState(std::ostream& out);

}  // namespace platform
