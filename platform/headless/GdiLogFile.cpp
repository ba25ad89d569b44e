/*
 * Puts a stdio stream over a file descriptor so that the errno of the first failed write is kept.
 * Open() installs the stream as the GDI log, its buffered output reaches the file through
 * WriteToFile(), and Close() reports the error. The stream holds `this` as its cookie, so the
 * object must stay in place.
 */
#include "platform/headless/GdiLogFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/gdi/GdiLog.h"

namespace platform {

GdiLogFile::~GdiLogFile()
{
    Close();
}

std::string GdiLogFile::Open(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return std::strerror(errno);
    stream_ = ::fopencookie(this, "w", cookie_io_functions_t { nullptr, &WriteToFile, nullptr, &CloseFile });
    if (!stream_) {
        ::close(fd_);
        fd_ = -1;
        return std::strerror(errno);
    }
    SetGdiLog(stream_);
    return {};
}

std::string GdiLogFile::Close()
{
    if (!stream_) return {};
    // Uninstalled first, so that nothing is logged to a closed stream.
    SetGdiLog(nullptr);
    std::fflush(stream_);
    std::fclose(stream_);
    stream_ = nullptr;
    // Read only now, since fclose() runs CloseFile(), which can still add an error.
    return firstError_ != 0 ? std::strerror(firstError_) : "";
}

// A short write is tried again with the rest; one that writes nothing, or
// fails, ends the log's writing.
ssize_t GdiLogFile::WriteToFile(void* cookie, const char* data, std::size_t size)
{
    auto* log = static_cast<GdiLogFile*>(cookie);
    std::size_t done = 0;
    while (done < size && log->firstError_ == 0) {
        ssize_t written = ::write(log->fd_, data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so ENOSPC stands for it.
            log->firstError_ = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return log->firstError_ == 0 ? static_cast<ssize_t>(done) : -1;
}

int GdiLogFile::CloseFile(void* cookie)
{
    auto* log = static_cast<GdiLogFile*>(cookie);
    if (::close(log->fd_) != 0 && log->firstError_ == 0) log->firstError_ = errno;
    log->fd_ = -1;
    return log->firstError_ == 0 ? 0 : -1;
}

}  // namespace platform
