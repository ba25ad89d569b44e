#include "platform/profile/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    int Get() const { return fd; }

    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool Close()
    {
        int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads up to limit + 1 bytes, so that a file grown past the limit shows as too large.
DWORD ReadUpTo(int fd, std::size_t limit, std::string& contents)
{
    char chunk[65536];
    while (contents.size() <= limit) {
        std::size_t wanted = std::min(sizeof chunk, limit + 1 - contents.size());
        ssize_t count = ::read(fd, chunk, wanted);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrorFromErrno(errno, ERROR_READ_FAULT);
        }
        if (count == 0) {
            return ERROR_SUCCESS;
        }
        contents.append(chunk, static_cast<std::size_t>(count));
    }
    return ERROR_FILE_TOO_LARGE;
}

// The mode of the new file: the old one's, or 0600 for a new file; a private file is for
// its owner alone.
mode_t NewMode(const FileSnapshot& old, bool privateFile)
{
    mode_t mode = old.Read() ? (old.status.st_mode & 07777) : (S_IRUSR | S_IWUSR);
    return privateFile ? (mode & ~static_cast<mode_t>(S_IRWXG | S_IRWXO)) : mode;
}

// A file its owner made read-only is left alone, whoever runs the program
// (root may rename over it, but the user asked for it to stay as it is).
DWORD CheckWritable(const std::filesystem::path& file, const FileSnapshot& old)
{
    if (!old.Read()) {
        return ERROR_SUCCESS;
    }
    if ((old.status.st_mode & S_IWUSR) == 0) {
        return ERROR_FILE_READ_ONLY;
    }
    if (::access(file.c_str(), W_OK) != 0) {
        return ErrorFromErrno(errno, ERROR_ACCESS_DENIED);  // another user's file, or a read-only disk
    }
    return ERROR_SUCCESS;
}

DWORD CopyAttributes(int fd, const FileSnapshot& old, bool privateFile)
{
    if (old.Read() && (old.status.st_uid != ::geteuid() || old.status.st_gid != ::getegid())) {
        [[maybe_unused]] int ignored = ::fchown(fd, old.status.st_uid, old.status.st_gid);  // allowed for root only
    }
    return ::fchmod(fd, NewMode(old, privateFile)) == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno, ERROR_ACCESS_DENIED);
}

DWORD WriteAndFlush(int fd, std::string_view text)
{
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        return ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    }
    return ERROR_SUCCESS;
}

void SyncDirectory(const std::filesystem::path& directory)
{
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) {
        ::fsync(fd.Get());  // makes the rename durable; the data is safe either way
    }
}

}  // namespace

DWORD ErrorFromErrno(int error, DWORD fallback)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case EISDIR:
    case ENXIO: return ERROR_BAD_FILE_TYPE;
    case ELOOP: return ERROR_CANT_ACCESS_FILE;  // a link where no link may be
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return fallback;
    }
}

FileSnapshot ReadSettingsFile(const std::filesystem::path& file)
{
    FileSnapshot snapshot;
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        snapshot.error = ErrorFromErrno(errno, ERROR_READ_FAULT);
        return snapshot;
    }
    if (::fstat(fd.Get(), &snapshot.status) != 0) {
        snapshot.error = ErrorFromErrno(errno, ERROR_READ_FAULT);
    } else if (!S_ISREG(snapshot.status.st_mode)) {
        snapshot.error = ERROR_BAD_FILE_TYPE;
    } else if (static_cast<std::size_t>(snapshot.status.st_size) > settingsFileLimit) {
        snapshot.error = ERROR_FILE_TOO_LARGE;
    } else {
        snapshot.error = ReadUpTo(fd.Get(), settingsFileLimit, snapshot.text);
    }
    if (!snapshot.Read()) {
        snapshot.text.clear();
    }
    return snapshot;
}

DWORD ReplaceSettingsFile(const std::filesystem::path& file, std::string_view text, const FileSnapshot& old,
                          bool privateFile)
{
    if (DWORD refusal = CheckWritable(file, old); refusal != ERROR_SUCCESS) {
        return refusal;
    }
    std::filesystem::path directory = file.parent_path();
    // Built by appends: GCC 12 takes "." + std::string&& for an overlapping copy (-Wrestrict).
    std::string hiddenName(1, '.');
    hiddenName += file.filename().string();
    hiddenName += ".XXXXXX";
    std::string temporaryName = (directory / hiddenName).string();
    FileDescriptor fd(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        return ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    }
    DWORD error = CopyAttributes(fd.Get(), old, privateFile);
    if (error == ERROR_SUCCESS) {
        error = WriteAndFlush(fd.Get(), text);
    }
    if (!fd.Close() && error == ERROR_SUCCESS) {
        error = ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    }
    if (error == ERROR_SUCCESS && ::rename(temporaryName.c_str(), file.c_str()) != 0) {
        error = ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    }
    if (error != ERROR_SUCCESS) {
        ::unlink(temporaryName.c_str());
        return error;
    }
    SyncDirectory(directory.empty() ? std::filesystem::path(".") : directory);
    return ERROR_SUCCESS;
}

}  // namespace platform
