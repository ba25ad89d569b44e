#include "platform/headless/GdiLogFile.h"

#include <cerrno>
#include <cstring>

#include "platform/gdi/GdiLog.h"

namespace platform {

GdiLogFile::~GdiLogFile()
{
    if (!file_) return;
    SetGdiLog(nullptr);
    std::fclose(file_);
}

std::string GdiLogFile::Open(const std::string& path)
{
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return std::strerror(errno);
    SetGdiLog(file_);
    return {};
}

}  // namespace platform
