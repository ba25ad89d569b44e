#include "platform/gdi/GdiLog.h"

namespace platform {

void GdiLog::SetSink(std::FILE* sink)
{
    if (sink_ != nullptr) std::fflush(sink_);
    sink_ = sink;
}

void GdiLogLine(std::string_view line)
{
    std::FILE* sink = GdiLog::Sink();
    if (sink == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), sink);
    std::fputc('\n', sink);
}

}  // namespace platform
