#include "platform/profile/ProfileStore.h"

#include "platform/profile/FileContents.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/ProfileError.h"
#include "platform/profile/ProfileLocation.h"
#include "platform/profile/ProfileLock.h"
#include "platform/profile/ProfilePathCheck.h"
#include "platform/profile/ProfileReadCache.h"

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

// A writer waits this long for another program's change to finish.
constexpr int lockTimeoutMs = 5000;

// The key whose value makes a file private.
constexpr const char* secretKey = "Password";

ProfileReadCache& ReadCache()
{
    static ProfileReadCache cache;
    return cache;
}

FileSnapshot ReadThroughCache(const std::filesystem::path& file)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0) {
        if (const std::string* text = ReadCache().Find(file, status)) {
            FileSnapshot snapshot;
            snapshot.text = *text;
            snapshot.status = status;
            return snapshot;
        }
    }
    timespec readTime {};
    ::clock_gettime(CLOCK_REALTIME, &readTime);
    FileSnapshot snapshot = ReadSettingsFile(file);
    ReadCache().Remember(file, snapshot, readTime);
    return snapshot;
}

// The file a write may replace, or why there is none.
DWORD WritableTarget(const std::filesystem::path& path, std::filesystem::path& target)
{
    CheckedPath checked = CheckProfilePath(path);
    if (checked.refusal != ERROR_SUCCESS) {
        return checked.refusal;
    }
    if (checked.dangling) {
        return ERROR_CANT_RESOLVE_FILENAME;
    }
    target = checked.file;
    return ERROR_SUCCESS;
}

DWORD ApplyChanges(IniDocument& document, std::span<const ProfileChange> changes)
{
    for (const ProfileChange& change : changes) {
        if (!document.Set(change.section, change.key, change.value)) {
            return ERROR_INVALID_PARAMETER;
        }
    }
    return ERROR_SUCCESS;
}

}  // namespace

std::string ReadProfileText(const std::filesystem::path& path)
{
    CheckedPath checked = CheckProfilePath(path);
    if (checked.refusal != ERROR_SUCCESS || checked.dangling) {
        return {};
    }
    return ReadThroughCache(checked.file).text;
}

DWORD ChangeProfileFile(const std::filesystem::path& path, std::span<const ProfileChange> changes)
{
    std::filesystem::path folder = path.parent_path();
    if (!CreateProfileDirectory(folder)) {
        int error = errno;
        return (error == EEXIST || error == ENOENT) ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error, ERROR_PATH_NOT_FOUND);
    }
    ProfileLock lock(folder, lockTimeoutMs);
    if (lock.Error() != ERROR_SUCCESS) {
        return lock.Error();
    }
    std::filesystem::path target;
    if (DWORD refusal = WritableTarget(path, target); refusal != ERROR_SUCCESS) {
        return refusal;
    }
    FileSnapshot old = ReadSettingsFile(target);
    if (!old.Read() && old.error != ERROR_FILE_NOT_FOUND) {
        return old.error;  // a file that cannot be read is never replaced: its lines would be lost
    }
    IniDocument document(std::move(old.text));
    if (DWORD refusal = ApplyChanges(document, changes); refusal != ERROR_SUCCESS) {
        return refusal;
    }
    ReadCache().Forget();
    return ReplaceSettingsFile(target, document.Text(), old, document.HasValueInAnySection(secretKey));
}

}  // namespace platform
