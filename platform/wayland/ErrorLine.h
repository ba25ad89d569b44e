#pragma once
// One line on standard error, "NAME: TEXT", written in one piece: the
// guardian and the saver it watches share the stream.

#include <string>

namespace platform {

void WriteWaylandErrorLine(const std::string& programName, const std::string& text);

}  // namespace platform
