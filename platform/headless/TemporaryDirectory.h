#pragma once
// A new empty folder under the system's temporary folder, removed with
// everything in it when the object goes.

#include <string>

namespace platform {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Empty when the folder could not be made; Error() says why.
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

}  // namespace platform
