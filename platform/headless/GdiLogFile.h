#pragma once
// The file given by --gdi-log, installed as the GDI log's sink while the
// object lives; the log is turned off and the file closed at Close or at the
// end of its life.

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

    // Turns the log off and closes the file; "" when every line reached it,
    // else why not (a short write, a full disk).
    std::string Close();

private:
    // The stream's writes go to the file through here, which keeps the first
    // error: the stream itself only remembers that one happened.
    static ssize_t WriteToFile(void* cookie, const char* data, std::size_t size);
    static int CloseFile(void* cookie);

    std::FILE* stream_ = nullptr;
    int fd_ = -1;
    int firstError_ = 0;
};

}  // namespace platform
