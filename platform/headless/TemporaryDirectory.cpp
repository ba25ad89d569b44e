/*
 * Ties a folder on disk to an object's lifetime, with an empty path_ marking that none was made
 * and so none is to be deleted.
 */
#include "platform/headless/TemporaryDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

TemporaryDirectory::TemporaryDirectory()
{
    std::error_code failure;
    std::filesystem::path base = std::filesystem::temp_directory_path(failure);
    if (failure) base = "/tmp";
    std::string pattern = (base / "polydra-headless-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself.
    if (::mkdtemp(pattern.data())) {
        path_ = pattern;
    } else {
        error_ = "cannot make a folder like " + pattern + ": " + std::strerror(errno);
    }
}

TemporaryDirectory::~TemporaryDirectory()
{
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform
