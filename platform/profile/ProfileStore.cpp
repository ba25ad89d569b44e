#include "platform/profile/ProfileStore.h"

#include "platform/profile/IniDocument.h"
#include "platform/profile/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A writer waits this long for another program's change to finish.
constexpr int lockTimeoutMs = 5000;

// The key whose value makes a file private.
constexpr const char* secretKey = "Password";

// ---- Where the files live ----

const char* NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    return (value && *value) ? value : nullptr;
}

std::optional<std::filesystem::path> HomeDirectory()
{
    if (const char* home = NonEmptyVariable("HOME")) {
        return std::filesystem::path(home);
    }
    std::vector<char> scratch(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, scratch.data(), scratch.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

bool IsDirectory(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates the folder and any missing parents, each readable by its owner only (0700).
// True when the folder exists afterwards.
bool CreateProfileDirectory(const std::filesystem::path& directory)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : directory) {
        partial /= part;
        if (!IsDirectory(partial) && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return IsDirectory(directory);
}

// ---- Which file a path may name ----
//
// So that another user cannot slip a file under the program: a symbolic link, as the file or as
// its folder, is followed only when it belongs to the user or to root (the rule
// protected_symlinks applies in sticky folders), and a folder that others may write to is used
// only when it is sticky (there nobody can rename or delete another user's file).

constexpr int maximumLinks = 8;

struct CheckedPath {
    std::filesystem::path file;     // the path, or where its links lead
    bool dangling = false;          // a link that leads to no file
    DWORD refusal = ERROR_SUCCESS;  // not ERROR_SUCCESS: the path must not be used, and why
};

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

// Follows the path's links (at most eight) and checks every link and folder on the way.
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

// ---- The folder's lock ----

// The advisory lock (flock) on a profile folder, held while a file in it is read, changed and
// replaced, so that two programs writing at the same moment never lose each other's change.
// Readers take no lock: a replacement is atomic, so they see the old file or the new one.
class FolderLock {
public:
    // Waits at most timeoutMs for the lock.
    FolderLock(const std::filesystem::path& folder, int timeoutMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // ERROR_SUCCESS while the lock is held; ERROR_LOCK_VIOLATION when another program held
    // it all along, or why the folder could not be locked.
    DWORD Error() const { return error; }

private:
    int fd = -1;
    DWORD error = ERROR_SUCCESS;
};

FolderLock::FolderLock(const std::filesystem::path& folder, int timeoutMs)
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

FolderLock::~FolderLock()
{
    if (fd >= 0) {
        ::close(fd);  // releases the lock
    }
}

// ---- The last file read ----

// Far above the file times' granularity (a clock tick of a few milliseconds).
constexpr long long settledNanoseconds = 100'000'000;

long long Nanoseconds(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode &&
           SameTime(a.st_mtim, b.st_mtim) && SameTime(a.st_ctim, b.st_ctim);
}

// The last settings file read, kept so that the five reads at a start read the file once. The
// text is used again only while the file's status (device, inode, size, mode, change and
// modification times) is what it was, and only when the file had last changed well before it
// was read: a change within the clock's granularity afterwards could leave the same times.
class ReadCache {
public:
    // The text read from the file, when the file, with this status, is unchanged since.
    const std::string* Find(const std::filesystem::path& file, const struct stat& status) const
    {
        if (!entry || entry->file != file || !SameFile(entry->status, status)) {
            return nullptr;
        }
        return &entry->text;
    }

    // Keeps what was read at readTime (the real-time clock, as file times are), when it can
    // be trusted later.
    void Remember(const std::filesystem::path& file, const FileSnapshot& snapshot, const timespec& readTime)
    {
        entry.reset();
        long long lastChange = std::max(Nanoseconds(snapshot.status.st_ctim), Nanoseconds(snapshot.status.st_mtim));
        if (snapshot.Read() && lastChange < Nanoseconds(readTime) - settledNanoseconds) {
            entry = Entry { file, snapshot.status, snapshot.text };
        }
    }

    void Forget() { entry.reset(); }

private:
    struct Entry {
        std::filesystem::path file;
        struct stat status {};
        std::string text;
    };
    std::optional<Entry> entry;
};

ReadCache& LastRead()
{
    static ReadCache cache;
    return cache;
}

FileSnapshot ReadThroughCache(const std::filesystem::path& file)
{
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0) {
        if (const std::string* text = LastRead().Find(file, status)) {
            FileSnapshot snapshot;
            snapshot.text = *text;
            snapshot.status = status;
            return snapshot;
        }
    }
    timespec readTime {};
    ::clock_gettime(CLOCK_REALTIME, &readTime);
    FileSnapshot snapshot = ReadSettingsFile(file);
    LastRead().Remember(file, snapshot, readTime);
    return snapshot;
}

// ---- Changing a file ----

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

std::optional<std::filesystem::path> ProfileDirectory()
{
    if (const char* own = NonEmptyVariable("POLYDRA_PROFILE_DIR")) {
        return std::filesystem::path(own);
    }
    // Relative XDG paths are invalid by the base-directory convention and are ignored.
    if (const char* config = NonEmptyVariable("XDG_CONFIG_HOME"); config && config[0] == '/') {
        return std::filesystem::path(config) / "polydra";
    }
    if (auto home = HomeDirectory()) {
        return *home / ".config" / "polydra";
    }
    return std::nullopt;
}

bool IsPlainFileName(const char* fileName)
{
    if (!fileName) {
        return false;
    }
    std::string_view name(fileName);
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::optional<std::filesystem::path> ProfileFilePath(const char* fileName)
{
    if (!IsPlainFileName(fileName)) {
        return std::nullopt;
    }
    auto directory = ProfileDirectory();
    if (!directory) {
        return std::nullopt;
    }
    return *directory / fileName;
}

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
        return (error == EEXIST || error == ENOENT) ? ERROR_PATH_NOT_FOUND
                                                    : ErrorFromErrno(error, ERROR_PATH_NOT_FOUND);
    }
    FolderLock lock(folder, lockTimeoutMs);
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
    LastRead().Forget();
    return ReplaceSettingsFile(target, document.Text(), old, document.HasValueInAnySection(secretKey));
}

}  // namespace platform
