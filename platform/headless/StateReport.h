#pragma once
// The windows' part of the headless `state` report: one line per visible
// top-level window, top first, each followed by one line per child control.
// Everything is read through the system's calls, as any program could.

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/win/WinTypes.h"

namespace platform {

void WriteWindowState(std::ostream& out);

// The kind of a control from its class name (without regard to case) and
// style: static, icon, frame, edit, password, button, defbutton, radio, check,
// group, combo; "other" for a class none of those.
std::string ControlKind(std::string_view className, DWORD style);

// Text in double quotes, with '"' and '\' escaped by '\' and bytes outside
// printable ASCII written as \xHH.
std::string QuotedText(std::string_view text);

}  // namespace platform
