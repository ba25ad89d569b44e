/*
 * Works out the profile folder from the environment, joins plain file names to it and creates the
 * folder on request. The environment is read again on each lookup, so nothing is cached here. A
 * lookup does not check that the folder exists; that is left to CreateProfileDirectory.
 */
#include "platform/profile/ProfileLocation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

const char* NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to the empty string counts as unset, so the next source gets its turn.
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
    // A user without an entry gives result 0 with found null, hence both tests. pw_dir may point
    // into scratch, so it is copied into a path before returning.
    if (getpwuid_r(getuid(), &entry, scratch.data(), scratch.size(), &found) == 0 && found
        && found->pw_dir && *found->pw_dir) {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

bool IsDirectory(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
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
    // The name check matters here: joining an absolute name such as "/etc/x" would discard the
    // folder entirely.
    return *directory / fileName;
}

bool CreateProfileDirectory(const std::filesystem::path& directory)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : directory) {
        partial /= part;
        // EEXIST is let through because another process may create the part between the test and
        // mkdir. If a plain file has that name instead, a later mkdir or the final IsDirectory
        // fails.
        if (!IsDirectory(partial) && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return IsDirectory(directory);
}

}  // namespace platform
