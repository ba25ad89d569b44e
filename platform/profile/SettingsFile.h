#pragma once
// One settings file: read safely, replaced atomically, and the system's error code for what a
// file operation ran into.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform {

// Far more than any settings file needs; a larger file is not taken for one.
constexpr std::size_t settingsFileLimit = 1024 * 1024;

// The code for an errno value; fallback for one without a code of its own.
DWORD ErrorFromErrno(int error, DWORD fallback);

// What reading a file found.
struct FileSnapshot {
    DWORD error = ERROR_SUCCESS;  // ERROR_FILE_NOT_FOUND: there is no file
    std::string text;
    struct stat status {};  // the file read, when error is ERROR_SUCCESS

    bool Read() const { return error == ERROR_SUCCESS; }
};

// The bytes of a regular file of at most settingsFileLimit bytes. The file is opened without
// waiting (a FIFO does not block), without becoming a terminal, and without following a link
// at its own name; anything but a regular file gives ERROR_BAD_FILE_TYPE, a larger one
// ERROR_FILE_TOO_LARGE. Nothing more than the limit is ever held in memory.
FileSnapshot ReadSettingsFile(const std::filesystem::path& file);

// Replaces the file read as old (or makes it, when old found none) with text, so that a
// reader sees either the old file or the new one: a temporary file in the same folder is
// written, flushed to disk and renamed over it. The new file keeps the old one's mode (and,
// where allowed, its owner); a new one gets 0600, and a private one loses every group and
// other permission. A file its owner made read-only is not replaced. ERROR_SUCCESS or what
// went wrong, with the old file untouched and no temporary file left.
DWORD ReplaceSettingsFile(const std::filesystem::path& file, std::string_view text, const FileSnapshot& old,
                          bool privateFile);

}  // namespace platform
