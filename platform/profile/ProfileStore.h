#pragma once
// The profile files as the profile calls see them: where they live, read without trusting what
// other users or programs may have put in their place, and changed under the folder's lock in
// one atomic replacement.

#include "platform/win/WinTypes.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

// $POLYDRA_PROFILE_DIR, else $XDG_CONFIG_HOME/polydra (when absolute), else
// $HOME/.config/polydra (the password database's home folder when HOME is unset);
// nullopt when none of them is known.
std::optional<std::filesystem::path> ProfileDirectory();

// A name without a directory: not empty, no '/', not "." or "..".
bool IsPlainFileName(const char* fileName);

// The file's path in the profile folder; nullopt for a name that is not plain or no folder.
std::optional<std::filesystem::path> ProfileFilePath(const char* fileName);

struct ProfileChange {
    std::string section;
    std::string key;
    std::string value;
};

// The file's text; the empty text for a missing file and for one that may not be used or is no
// settings file (a link or folder of another user's, a FIFO, a device, a folder, a file over
// the size limit). A file unchanged since the last read is not read again.
std::string ReadProfileText(const std::filesystem::path& path);

// Makes the changes, in order, to the file's text (creating the folder, each part 0700, and the
// file as needed) and writes the result in one replacement, under the folder's lock. A file that
// then holds a non-empty "Password" is made readable by its owner only. ERROR_SUCCESS, or what
// went wrong, with the file as it was.
DWORD ChangeProfileFile(const std::filesystem::path& path, std::span<const ProfileChange> changes);

}  // namespace platform
