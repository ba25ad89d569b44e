#pragma once
// One line of the GDI log, built token by token in a fixed buffer (no
// allocation) and written when the builder goes out of scope. Tokens are
// separated by one blank. Build a line only when GdiLog::IsOn().

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/win/WinTypes.h"

namespace platform {

class LogLine {
public:
    explicit LogLine(std::string_view callName);
    ~LogLine();
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    LogLine& Word(std::string_view word);
    LogLine& Number(std::int64_t value);
    LogLine& Colour(COLORREF colour);                 // #rrggbb
    LogLine& PointXY(std::int64_t x, std::int64_t y);  // x,y
    LogLine& RectLTRB(const RECT* rect);              // left,top,right,bottom or null
    LogLine& Dc(HDC dc);                              // dc#3
    LogLine& Object(HGDIOBJ object);                  // pen#2, brush#1, font#1, stock:BLACK_PEN
    LogLine& Window(HWND window);                     // hwnd#NUMBER
    LogLine& Quoted(const char* text, std::size_t length);
    LogLine& DrawTextFormat(UINT format);             // DT_CENTER|DT_VCENTER|DT_SINGLELINE
    LogLine& NameOr(std::string_view name, std::int64_t value);
    // " -> " before the result that follows.
    LogLine& Result();

private:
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
