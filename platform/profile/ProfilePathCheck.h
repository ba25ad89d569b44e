#pragma once
// Which file a profile path may name, so that another user cannot slip a file under the
// program: a symbolic link, as the file or as its folder, is followed only when it belongs to
// the user or to root (the rule protected_symlinks applies in sticky folders), and a folder
// that others may write to is used only when it is sticky (there nobody can rename or delete
// another user's file).

#include "platform/win/WinTypes.h"

#include <filesystem>

namespace platform {

struct CheckedPath {
    std::filesystem::path file;     // the path, or where its links lead
    bool dangling = false;          // a link that leads to no file
    DWORD refusal = ERROR_SUCCESS;  // not ERROR_SUCCESS: the path must not be used, and why
};

// Follows the path's links (at most eight) and checks every link and folder on the way.
CheckedPath CheckProfilePath(const std::filesystem::path& path);

}  // namespace platform
