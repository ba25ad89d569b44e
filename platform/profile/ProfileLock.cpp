#include "platform/profile/ProfileLock.h"

#include "platform/profile/ProfileError.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

ProfileLock::ProfileLock(const std::filesystem::path& folder, int timeoutMs)
{
    fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND);
        return;
    }
    // Tried again and again rather than waited for in one call, so that the wait has an end.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = ErrorFromErrno(errno, ERROR_LOCK_VIOLATION);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error = ERROR_LOCK_VIOLATION;
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

ProfileLock::~ProfileLock()
{
    if (fd >= 0) {
        ::close(fd);  // releases the lock
    }
}

}  // namespace platform
