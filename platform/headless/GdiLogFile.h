#pragma once
// The file given by --gdi-log, installed as the GDI log's sink while the
// object lives; the log is turned off and the file closed afterwards.

#include <cstdio>
#include <string>

namespace platform {

class GdiLogFile {
public:
    GdiLogFile() = default;
    ~GdiLogFile();
    GdiLogFile(const GdiLogFile&) = delete;
    GdiLogFile& operator=(const GdiLogFile&) = delete;

    // Opens (truncates) the file and installs it; "" on success, else why not.
    std::string Open(const std::string& path);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace platform
