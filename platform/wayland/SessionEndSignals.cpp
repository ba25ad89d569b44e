/*
 * Turns signals into bytes on a pipe: the handler writes one, a poll on Fd wakes, and Take drains
 * them. The pipe's ends and the earlier handlers are file-level state, since a signal handler is
 * given no object.
 */
#include "platform/wayland/SessionEndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr int endingSignals[] = { SIGTERM, SIGINT };

int pipeRead = -1;
int pipeWrite = -1;
struct sigaction previous[2];  // in the order of endingSignals

void Note(int)
{
    // write may change errno under the code that the signal interrupted.
    int savedErrno = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(pipeWrite, &byte, 1);  // a full pipe already wakes
    errno = savedErrno;
}

}  // namespace

SessionEndSignals::SessionEndSignals()
{
    int fds[2];
    // Non-blocking, so that the handler cannot hang on a full pipe and Take's loop ends at an
    // empty one.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    pipeRead = fds[0];
    pipeWrite = fds[1];
    struct sigaction ours {};
    ours.sa_handler = &Note;
    ours.sa_flags = SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(endingSignals[i], &ours, &previous[i]);
}

SessionEndSignals::~SessionEndSignals()
{
    if (pipeRead < 0) return;
    // The handlers go back before the pipe closes, or a late signal would write to a closed
    // descriptor.
    for (int i = 0; i < 2; ++i) sigaction(endingSignals[i], &previous[i], nullptr);
    close(pipeRead);
    close(pipeWrite);
    pipeRead = pipeWrite = -1;
}

int SessionEndSignals::Fd() const
{
    return pipeRead;
}

bool SessionEndSignals::Take() const
{
    if (pipeRead < 0) return false;
    bool came = false;
    char bytes[64];
    while (read(pipeRead, bytes, sizeof bytes) > 0) came = true;
    return came;
}

}  // namespace platform
