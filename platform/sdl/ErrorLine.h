#pragma once
// One line on standard error, "NAME: TEXT", written in one piece, so that
// the lines of the guardian and of the saver it watches, which share the
// stream, never run into each other.

#include <string>

namespace platform {

void WriteErrorLine(const std::string& programName, const std::string& text);

}  // namespace platform
