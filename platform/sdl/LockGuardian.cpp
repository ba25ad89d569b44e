#include "platform/sdl/LockGuardian.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Deaths before locking in a row after which the saver is not started again.
constexpr int mostEarlyDeaths = 5;

volatile sig_atomic_t saverPid = 0;
volatile sig_atomic_t sessionEnded = 0;

void PassOnToSaver(int signal)
{
    sessionEnded = 1;
    if (saverPid > 0) kill(static_cast<pid_t>(saverPid), signal);
}

struct sigaction SetHandler(int signal, void (*handler)(int))
{
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &previous);
    return previous;
}

// How one run of the saver ended.
struct SaverEnd {
    bool locked = false;  // it had told the guardian it holds the grabs
    int status = 0;       // its exit status, when it exited
    int signal = 0;       // the signal that ended it, when one did
};

[[noreturn]] void RunChild(int readFd, int writeFd, const std::function<int(int)>& saver, const sigset_t& unblocked)
{
    close(readFd);
    // SDL puts its own SIGINT and SIGTERM handlers only where the default ones are.
    SetHandler(SIGTERM, SIG_DFL);
    SetHandler(SIGINT, SIG_DFL);
    sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    int status = saver(writeFd);
    close(writeFd);
    std::fflush(nullptr);
    std::exit(status);
}

bool ReadLocked(int readFd)
{
    char byte = 0;
    return recv(readFd, &byte, 1, MSG_DONTWAIT) == 1;
}

// Runs the saver once, to its end; false when it could not be started.
bool RunOnce(const std::function<int(int)>& saver, SaverEnd& end)
{
    // A socket rather than a pipe: the child's report never raises SIGPIPE in it.
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    // The session's signals wait until the guardian knows whom to pass them on to.
    sigset_t sessionSignals;
    sigset_t unblocked;
    sigemptyset(&sessionSignals);
    sigaddset(&sessionSignals, SIGTERM);
    sigaddset(&sessionSignals, SIGINT);
    sigprocmask(SIG_BLOCK, &sessionSignals, &unblocked);
    pid_t pid = fork();
    if (pid == 0) RunChild(fds[0], fds[1], saver, unblocked);
    if (pid > 0) saverPid = pid;
    sigprocmask(SIG_SETMASK, &unblocked, nullptr);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    saverPid = 0;
    end.locked = ReadLocked(fds[0]);
    close(fds[0]);
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
}

bool startedAgain = false;

bool IsSessionSignal(int signal)
{
    return signal == SIGTERM || signal == SIGINT;
}

int Guard(const std::string& programName, const std::function<int(int lockedFd)>& saver)
{
    int earlyDeaths = 0;
    for (bool first = true;; first = false) {
        startedAgain = !first;  // the child inherits it
        SaverEnd end;
        if (!RunOnce(saver, end)) {
            WriteErrorLine(programName, std::string("cannot start the saver: ") + std::strerror(errno));
            return 1;
        }
        if (end.signal == 0 && (end.status == 0 || !end.locked || sessionEnded)) return end.status;
        if (end.signal != 0 && (IsSessionSignal(end.signal) || sessionEnded)) {
            return IsSessionSignal(end.signal) ? 0 : 128 + end.signal;
        }
        earlyDeaths = end.locked ? 0 : earlyDeaths + 1;
        if (earlyDeaths == mostEarlyDeaths) return 128 + end.signal;
        WriteErrorLine(programName,
                       end.signal != 0
                           ? "the saver was ended by signal " + std::to_string(end.signal) + "; starting it again"
                           : "the saver ended with status " + std::to_string(end.status) + "; starting it again");
    }
}

}  // namespace

int RunGuarded(const std::string& programName, const std::function<int(int lockedFd)>& saver)
{
    sessionEnded = 0;
    struct sigaction previousTerm = SetHandler(SIGTERM, &PassOnToSaver);
    struct sigaction previousInt = SetHandler(SIGINT, &PassOnToSaver);
    int status = Guard(programName, saver);
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    return status;
}

bool StartedAgainByGuardian()
{
    return startedAgain;
}

void ReportLocked(int lockedFd)
{
    if (lockedFd < 0) return;
    char byte = 'L';
    // When the guardian is gone there is nobody to tell.
    [[maybe_unused]] ssize_t sent = send(lockedFd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void WriteErrorLine(const std::string& programName, const std::string& text)
{
    std::string line = programName + ": " + text + "\n";
    const char* next = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        ssize_t written = write(STDERR_FILENO, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace platform
