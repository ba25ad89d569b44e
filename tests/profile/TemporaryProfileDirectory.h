/*
 * Ties a process-wide environment variable and a folder on disk to the lifetime of one object. The
 * file helpers work from the stored path and not from the variable, so a test may point the
 * variable elsewhere and still inspect this folder. Objects that overlap must be nested, since
 * each puts back the value it found.
 */
#pragma once
// TemporaryProfileDirectory: a fresh folder that POLYDRA_PROFILE_DIR points at while the object
// lives; the variable's old value is put back and the folder removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <stdlib.h>
#include <string>

class TemporaryProfileDirectory {
public:
    TemporaryProfileDirectory()
    {
        // Copied at once, because the later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(variable)) {
            previous = old;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "polydra-profile-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, hence the writable buffer. If it fails,
        // the variable has not been touched yet, which matters because no destructor runs after a
        // throwing constructor.
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = pattern;
        ::setenv(variable, path.c_str(), 1);
    }

    TemporaryProfileDirectory(const TemporaryProfileDirectory&) = delete;
    TemporaryProfileDirectory& operator=(const TemporaryProfileDirectory&) = delete;

    ~TemporaryProfileDirectory()
    {
        if (previous) {
            ::setenv(variable, previous->c_str(), 1);
        } else {
            ::unsetenv(variable);
        }
        std::error_code ignored;
        // A test may have left the folder without write permission, which would stop its entries
        // from being removed. The error_code overloads keep file-system errors from throwing out
        // of the destructor.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }

    std::filesystem::path File(const std::string& name) const { return path / name; }

    void Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the caller goes on. Binary mode keeps line endings as given.
        std::ofstream(File(name), std::ios::binary) << text;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the folder, sorted: shows leftover temporary files.
    std::string Listing() const
    {
        std::string names;
        std::set<std::string> sorted;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            sorted.insert(entry.path().filename().string());
        }
        for (const auto& name : sorted) {
            names += name + "\n";
        }
        return names;
    }

private:
    static constexpr const char* variable = "POLYDRA_PROFILE_DIR";
    std::filesystem::path path;
    // Empty if the variable was unset, which is not the same as set to an empty string.
    std::optional<std::string> previous;
};
