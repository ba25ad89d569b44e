#pragma once
// The GDI log: when a sink is set, every drawing call writes one line to it,
// in call order (format in docs/gdi-log.md). When no sink is set the calls
// test one pointer and do nothing more.

#include <cstdio>
#include <string_view>

namespace platform {

class GdiLog {
public:
    // nullptr turns the log off. The sink it replaces is flushed; the caller
    // keeps owning (and closes) its file.
    static void SetSink(std::FILE* sink);
    static bool IsOn() { return sink_ != nullptr; }
    static std::FILE* Sink() { return sink_; }

private:
    static inline std::FILE* sink_ = nullptr;
};

inline void SetGdiLog(std::FILE* sink) { GdiLog::SetSink(sink); }
inline bool GdiLogOn() { return GdiLog::IsOn(); }
// Writes line and a line end when the log is on (the window manager's
// "WM_TIMER" lines).
void GdiLogLine(std::string_view line);

}  // namespace platform
