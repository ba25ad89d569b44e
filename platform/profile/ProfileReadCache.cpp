/*
 * Keeps the text of at most one file and hands it out only while path and status both match. Find
 * returns a pointer into the entry, so it must not be used after Remember or Forget.
 */
#include "platform/profile/ProfileReadCache.h"

#include <algorithm>

namespace platform {
namespace {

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
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode
        && SameTime(a.st_mtim, b.st_mtim) && SameTime(a.st_ctim, b.st_ctim);
}

}  // namespace

const std::string* ProfileReadCache::Find(const std::filesystem::path& file, const struct stat& status) const
{
    if (!entry || entry->file != file || !SameFile(entry->status, status)) {
        return nullptr;
    }
    return &entry->text;
}

void ProfileReadCache::Remember(const std::filesystem::path& file, const FileSnapshot& snapshot,
                                const timespec& readTime)
{
    // Dropped first, so a failed or too recent read leaves the cache empty.
    entry.reset();
    long long lastChange = std::max(Nanoseconds(snapshot.status.st_ctim), Nanoseconds(snapshot.status.st_mtim));
    // A file changed at 5.00 s is not kept when read at 5.05 s, but is at 5.20 s.
    if (snapshot.Read() && lastChange < Nanoseconds(readTime) - settledNanoseconds) {
        entry = Entry { file, snapshot.status, snapshot.text };
    }
}

}  // namespace platform
