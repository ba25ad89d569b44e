/*
 * Turns SIGTERM and SIGINT into bytes on a pipe: PassOn writes one, then calls the handler it
 * replaced. The state is file-wide, since a signal handler is handed no object.
 */
#include "platform/sdl/SignalWakeup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr int wakingSignals[] = { SIGTERM, SIGINT };

int pipeRead = -1;
int pipeWrite = -1;
struct sigaction previous[2];  // SDL's, in the order of wakingSignals

void PassOn(int signal, siginfo_t* info, void* context)
{
    // The interrupted code may be about to read errno, which write can change.
    int savedErrno = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(pipeWrite, &byte, 1);  // a full pipe already wakes
    errno = savedErrno;
    const struct sigaction& theirs = previous[signal == SIGTERM ? 0 : 1];
    // The flag says which of the two handler fields, which may share storage, is set.
    if (theirs.sa_flags & SA_SIGINFO) {
        if (theirs.sa_sigaction != nullptr) theirs.sa_sigaction(signal, info, context);
    } else if (theirs.sa_handler != SIG_DFL && theirs.sa_handler != SIG_IGN && theirs.sa_handler != nullptr) {
        theirs.sa_handler(signal);
    }
}

}  // namespace

SignalWakeup::SignalWakeup()
{
    if (pipeRead >= 0) return;  // another one is in place
    int fds[2];
    // Non-blocking, so that PassOn cannot hang on a full pipe and Drain's loop ends once the pipe
    // is empty.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    pipeRead = fds[0];
    pipeWrite = fds[1];
    struct sigaction ours {};
    ours.sa_sigaction = &PassOn;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(wakingSignals[i], &ours, &previous[i]);
    installed_ = true;
}

SignalWakeup::~SignalWakeup()
{
    // An instance that found a pipe in place leaves it and the handlers alone.
    if (!installed_) return;
    for (int i = 0; i < 2; ++i) sigaction(wakingSignals[i], &previous[i], nullptr);
    close(pipeRead);
    close(pipeWrite);
    pipeRead = pipeWrite = -1;
}

int SignalWakeup::Fd() const
{
    return pipeRead;
}

void SignalWakeup::Drain() const
{
    char bytes[64];
    while (read(pipeRead, bytes, sizeof bytes) > 0) {}
}

}  // namespace platform
