#include "platform/profile/FileContents.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor)
        : fd(descriptor)
    {
    }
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
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReadAll(int fd, std::string& contents)
{
    char chunk[65536];
    for (;;) {
        ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            return true;
        }
        contents.append(chunk, static_cast<std::size_t>(count));
    }
}

// The path whose file is to be replaced: the target of a symbolic link, else the path itself.
std::optional<std::filesystem::path> ReplacementTarget(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
        return std::nullopt;
    }
    return std::filesystem::path(resolved);
}

// Gives the new file the old one's mode and owner, or 0600 when there is no old file.
bool CopyAttributes(int fd, const std::filesystem::path& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        return errno == ENOENT && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    }
    if (!S_ISREG(old.st_mode)) {
        return false;
    }
    // A file its owner made read-only is left alone, whoever runs the program
    // (root may rename over it, but the user asked for it to stay as it is).
    if ((old.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0) {
        return false;
    }
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        [[maybe_unused]] int ignored = ::fchown(fd, old.st_uid, old.st_gid);  // allowed for root only
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

void SyncDirectory(const std::filesystem::path& directory)
{
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) {
        ::fsync(fd.Get());  // makes the rename durable; the data is safe either way
    }
}

}  // namespace

std::optional<std::string> ReadFileContents(const std::filesystem::path& path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    }
    std::string contents;
    if (!ReadAll(fd.Get(), contents)) {
        return std::nullopt;
    }
    return contents;
}

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view text)
{
    auto target = ReplacementTarget(path);
    if (!target) {
        return false;
    }
    std::filesystem::path directory = target->parent_path();
    std::string temporaryName = (directory / ("." + target->filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        return false;
    }
    bool written = CopyAttributes(fd.Get(), *target) && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
    if (!fd.Close() || !written || ::rename(temporaryName.c_str(), target->c_str()) != 0) {
        ::unlink(temporaryName.c_str());
        return false;
    }
    SyncDirectory(directory.empty() ? std::filesystem::path(".") : directory);
    return true;
}

}  // namespace platform
