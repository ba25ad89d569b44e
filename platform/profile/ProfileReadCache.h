#pragma once
// ProfileReadCache: the last settings file read, kept so that the five reads at a start read
// the file once. The text is used again only while the file's status (device, inode, size,
// change and modification times) is what it was, and only when the file had last changed
// well before it was read: a change within the clock's granularity afterwards could leave
// the same times.

#include "platform/profile/FileContents.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class ProfileReadCache {
public:
    // The text read from the file, when the file, with this status, is unchanged since.
    const std::string* Find(const std::filesystem::path& file, const struct stat& status) const;

    // Keeps what was read at readTime (the real-time clock, as file times are), when it can
    // be trusted later.
    void Remember(const std::filesystem::path& file, const FileSnapshot& snapshot, const timespec& readTime);

    void Forget() { entry.reset(); }

private:
    struct Entry {
        std::filesystem::path file;
        struct stat status {};
        std::string text;
    };
    std::optional<Entry> entry;
};

}  // namespace platform
