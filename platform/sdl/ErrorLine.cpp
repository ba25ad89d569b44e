/*
 * Writes a message to standard error with plain write calls. The line is put together in memory
 * first, so that a single call can normally carry it whole.
 */
#include "platform/sdl/ErrorLine.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

void WriteErrorLine(const std::string& programName, const std::string& text)
{
    std::string line = programName + ": " + text + "\n";
    const char* next = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        ssize_t written = write(STDERR_FILENO, next, left);
        // A signal that arrives before anything is written is no failure, so the same bytes are
        // tried again.
        if (written < 0 && errno == EINTR) continue;
        // Any other failure ends the attempt in silence, as standard error itself is where it
        // would be reported.
        if (written <= 0) return;
        // A call may take only part of the line; the next one goes on from there.
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace platform
