#pragma once
// The GDI log: when a sink is set, every drawing call writes one line to it,
// in call order (format in docs/gdi-log.md). When no sink is set the calls
// test one pointer and do nothing more.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/win/WinTypes.h"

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

inline void SetGdiLog(std::FILE* sink)
{
    GdiLog::SetSink(sink);
}
// Writes line and a line end when the log is on (the window manager's
// "WM_TIMER" lines).
void GdiLogLine(std::string_view line);

// One line of the log, built token by token in a fixed buffer (no
// allocation) and written when the builder goes out of scope. Tokens are
// separated by one blank. Build a line only when GdiLog::IsOn().
class LogLine {
public:
    explicit LogLine(std::string_view callName);
    ~LogLine();
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    LogLine& Word(std::string_view word);
    LogLine& Number(std::int64_t value);
    LogLine& Colour(COLORREF colour);                  // #rrggbb
    LogLine& PointXY(std::int64_t x, std::int64_t y);  // x,y
    LogLine& RectLTRB(const RECT* rect);               // left,top,right,bottom or null
    LogLine& Dc(HDC dc);                               // dc#3
    LogLine& Object(HGDIOBJ object);                   // pen#2, brush#1, font#1, stock:BLACK_PEN
    LogLine& Window(HWND window);                      // hwnd#NUMBER
    LogLine& Quoted(const char* text, std::size_t length);
    LogLine& DrawTextFormat(UINT format);  // DT_CENTER|DT_VCENTER|DT_SINGLELINE
    // The names of the calls' constants, or the number when it has none.
    LogLine& PenStyle(int style);
    LogLine& DeviceCap(int index);
    LogLine& BackgroundMode(int mode);
    // " -> " before the result that follows.
    LogLine& Result();

private:
    LogLine& NameOr(std::string_view name, std::int64_t value);
    void StartToken();
    void Put(char c);
    void Put(std::string_view text);
    void PutNumber(std::int64_t value);
    void PutHex(std::uint64_t value, int minDigits);
    void PutRaw(const void* handle);
    void Flush();

    char buffer_[256];
    std::size_t used_ = 0;
    bool tokenStarted_ = false;  // no blank before the first token
};

}  // namespace platform
