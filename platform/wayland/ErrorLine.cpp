/*
 * Joins the parts before a single write call, whose failure or short count is ignored.
 */
#include "platform/wayland/ErrorLine.h"

#include <unistd.h>

namespace platform {

void WriteWaylandErrorLine(const std::string& programName, const std::string& text)
{
    std::string line = programName + ": " + text + "\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace platform
