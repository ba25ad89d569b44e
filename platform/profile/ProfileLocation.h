#pragma once
// Where profile files live: the folder named by the environment, and the plain file names
// that may be looked up in it.

#include <filesystem>
#include <optional>

namespace platform {

// $POLYDRA_PROFILE_DIR, else $XDG_CONFIG_HOME/polydra (when absolute), else
// $HOME/.config/polydra (the password database's home folder when HOME is unset);
// nullopt when none of them is known.
std::optional<std::filesystem::path> ProfileDirectory();

// A name without a directory: not empty, no '/', not "." or "..".
bool IsPlainFileName(const char* fileName);

// The file's path in the profile folder; nullopt for a name that is not plain or no folder.
std::optional<std::filesystem::path> ProfileFilePath(const char* fileName);

// Creates the folder and any missing parents, each readable by its owner only (0700).
// True when the folder exists afterwards.
bool CreateProfileDirectory(const std::filesystem::path& directory);

}  // namespace platform
