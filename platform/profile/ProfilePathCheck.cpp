#include "platform/profile/ProfilePathCheck.h"

#include "platform/profile/ProfileError.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr int maximumLinks = 8;

bool OwnedByUserOrRoot(const struct stat& status)
{
    return status.st_uid == ::geteuid() || status.st_uid == 0;
}

// A folder, itself or through a link of the user's, that others cannot use to swap files.
// A folder that does not exist yet is fine: there is no file in it to read, and a write
// makes it for the user alone.
DWORD CheckFolder(const std::filesystem::path& folder)
{
    const std::filesystem::path& name = folder.empty() ? std::filesystem::path(".") : folder;
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) {
        return errno == ENOENT ? ERROR_SUCCESS : ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND);
    }
    if (S_ISLNK(status.st_mode)) {
        if (!OwnedByUserOrRoot(status)) {
            return ERROR_CANT_ACCESS_FILE;
        }
        if (::stat(name.c_str(), &status) != 0) {
            return errno == ENOENT ? ERROR_SUCCESS : ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND);
        }
    }
    if (!S_ISDIR(status.st_mode)) {
        return ERROR_PATH_NOT_FOUND;
    }
    if ((status.st_mode & S_IWOTH) != 0 && (status.st_mode & S_ISVTX) == 0) {
        return ERROR_CANT_ACCESS_FILE;
    }
    return ERROR_SUCCESS;
}

std::filesystem::path LinkTarget(const std::filesystem::path& link, std::size_t size)
{
    std::vector<char> buffer(size + 1);
    ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<std::size_t>(length) > size) {
        return {};
    }
    std::filesystem::path target(std::string(buffer.data(), static_cast<std::size_t>(length)));
    return target.is_absolute() ? target : link.parent_path() / target;
}

}  // namespace

CheckedPath CheckProfilePath(const std::filesystem::path& path)
{
    CheckedPath checked { path };
    for (int links = 0; links <= maximumLinks; ++links) {
        checked.refusal = CheckFolder(checked.file.parent_path());
        if (checked.refusal != ERROR_SUCCESS) {
            return checked;
        }
        struct stat status {};
        if (::lstat(checked.file.c_str(), &status) != 0) {
            checked.dangling = errno == ENOENT && links > 0;
            checked.refusal = errno == ENOENT ? ERROR_SUCCESS : ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND);
            return checked;
        }
        if (!S_ISLNK(status.st_mode)) {
            return checked;
        }
        if (!OwnedByUserOrRoot(status)) {
            checked.refusal = ERROR_CANT_ACCESS_FILE;
            return checked;
        }
        std::size_t length = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : PATH_MAX;
        checked.file = LinkTarget(checked.file, length);
        if (checked.file.empty()) {
            checked.refusal = ERROR_CANT_RESOLVE_FILENAME;  // the link changed while it was read
            return checked;
        }
    }
    checked.refusal = ERROR_CANT_ACCESS_FILE;  // a loop, or a chain too long to be meant
    return checked;
}

}  // namespace platform
