#pragma once
// ProfileLock: the advisory lock (flock) on a profile folder, held while a file in it is read,
// changed and replaced, so that two programs writing at the same moment never lose each
// other's change. Readers take no lock: a replacement is atomic, so they see the old file or
// the new one.

#include "platform/win/WinTypes.h"

#include <filesystem>

namespace platform {

class ProfileLock {
public:
    // Waits at most timeoutMs for the lock.
    ProfileLock(const std::filesystem::path& folder, int timeoutMs);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // ERROR_SUCCESS while the lock is held; ERROR_LOCK_VIOLATION when another program held
    // it all along, or why the folder could not be locked.
    DWORD Error() const { return error; }

private:
    int fd = -1;
    DWORD error = ERROR_SUCCESS;
};

}  // namespace platform
