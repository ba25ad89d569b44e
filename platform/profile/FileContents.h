#pragma once
// Reading a whole file and replacing it atomically.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file's bytes; the empty text for a file that does not exist; nullopt for one that exists
// but cannot be read (no permission, a folder, an input/output error).
std::optional<std::string> ReadFileContents(const std::filesystem::path& path);

// Replaces the file's contents with text so that a reader sees either the old file or the new
// one: a temporary file in the same folder is written, flushed to disk and renamed over it.
// An existing file keeps its mode (and, where allowed, its owner); a new one gets 0600.
// A symbolic link is followed, so the file it points to is replaced. False on any failure,
// with the old file untouched and no temporary file left.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view text);

}  // namespace platform
