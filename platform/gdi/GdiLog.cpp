/*
 * Formats the log's lines and writes them to the sink. LogLine gathers tokens in its buffer,
 * separated by StartToken, and its destructor ends the line and flushes it; constants go through a
 * name lookup and fall back to their number. The sink is one static pointer, read again at each
 * flush, so a sink changed while a line is being built receives the rest of that line.
 */
#include "platform/gdi/GdiLog.h"

#include <charconv>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTable.h"

namespace platform {

namespace {

// An empty name makes NameOr print the number instead; the other lookups here work the same way.
std::string_view PenStyleName(int style)
{
    switch (style) {
    case PS_SOLID: return "PS_SOLID";
    case PS_DASH: return "PS_DASH";
    case PS_DOT: return "PS_DOT";
    case PS_NULL: return "PS_NULL";
    default: return {};
    }
}

// Covers the same indices that GetDeviceCaps answers.
std::string_view DeviceCapName(int index)
{
    switch (index) {
    case HORZRES: return "HORZRES";
    case VERTRES: return "VERTRES";
    case BITSPIXEL: return "BITSPIXEL";
    case ASPECTX: return "ASPECTX";
    case ASPECTY: return "ASPECTY";
    case ASPECTXY: return "ASPECTXY";
    case LOGPIXELSX: return "LOGPIXELSX";
    case LOGPIXELSY: return "LOGPIXELSY";
    default: return {};
    }
}

std::string_view BackgroundModeName(int mode)
{
    switch (mode) {
    case TRANSPARENT: return "TRANSPARENT";
    case OPAQUE: return "OPAQUE";
    default: return {};
    }
}

// One DrawText format bit (DT_LEFT is 0 and has no bit); empty when unnamed.
std::string_view DrawTextBitName(UINT bit)
{
    switch (bit) {
    case DT_CENTER: return "DT_CENTER";
    case DT_RIGHT: return "DT_RIGHT";
    case DT_VCENTER: return "DT_VCENTER";
    case DT_WORDBREAK: return "DT_WORDBREAK";
    case DT_SINGLELINE: return "DT_SINGLELINE";
    case DT_CALCRECT: return "DT_CALCRECT";
    case DT_NOPREFIX: return "DT_NOPREFIX";
    default: return {};
    }
}

}  // namespace

void GdiLog::SetSink(std::FILE* sink)
{
    // Flushed while the log still has the pointer, because the owner may close the file after the
    // switch.
    if (sink_ != nullptr) std::fflush(sink_);
    sink_ = sink;
}

// Writes straight to the sink and tests it itself, so callers need no IsOn check. Called while a
// LogLine is still being built, it would come out ahead of the text waiting in that line's buffer.
void GdiLogLine(std::string_view line)
{
    std::FILE* sink = GdiLog::Sink();
    if (sink == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), sink);
    std::fputc('\n', sink);
}

LogLine::LogLine(std::string_view callName)
{
    Word(callName);
}

// For a temporary such as LogLine("LineTo").Dc(dc), this runs at the end of the full statement, so
// the line is written before the next statement starts.
LogLine::~LogLine()
{
    Put('\n');
    Flush();
}

LogLine& LogLine::Word(std::string_view word)
{
    StartToken();
    Put(word);
    return *this;
}

LogLine& LogLine::Number(std::int64_t value)
{
    StartToken();
    PutNumber(value);
    return *this;
}

// A COLORREF holds red in its lowest byte, so the channels are taken one by one: 0x000000FF prints
// as #ff0000.
LogLine& LogLine::Colour(COLORREF colour)
{
    StartToken();
    Put('#');
    PutHex(GetRValue(colour), 2);
    PutHex(GetGValue(colour), 2);
    PutHex(GetBValue(colour), 2);
    return *this;
}

LogLine& LogLine::PointXY(std::int64_t x, std::int64_t y)
{
    StartToken();
    PutNumber(x);
    Put(',');
    PutNumber(y);
    return *this;
}

LogLine& LogLine::RectLTRB(const RECT* rect)
{
    // Word starts a token of its own, so this must come before StartToken, or the line would get
    // two blanks.
    if (rect == nullptr) return Word("null");
    StartToken();
    PutNumber(rect->left);
    Put(',');
    PutNumber(rect->top);
    Put(',');
    PutNumber(rect->right);
    Put(',');
    PutNumber(rect->bottom);
    return *this;
}

LogLine& LogLine::Dc(HDC dc)
{
    if (dc == nullptr) return Word("null");
    StartToken();
    GdiHandle code = GdiHandle::Of(dc);
    // Only the kind is looked at, not the table, so a context already released still prints its
    // number.
    if (code.kind != GdiKind::DeviceContext) {
        PutRaw(dc);
        return *this;
    }
    Put("dc#");
    PutNumber(static_cast<std::int64_t>(code.serial));
    return *this;
}

// Prints the kind and serial packed in the handle without looking the object up, so a deleted
// object can still be logged. A value of no known kind is printed raw.
LogLine& LogLine::Object(HGDIOBJ object)
{
    if (object == nullptr) return Word("null");
    StartToken();
    GdiHandle code = GdiHandle::Of(object);
    std::string_view kind;
    switch (code.kind) {
    case GdiKind::Pen: kind = "pen#"; break;
    case GdiKind::Brush: kind = "brush#"; break;
    case GdiKind::Font: kind = "font#"; break;
    case GdiKind::Stock: {
        std::string_view name = GdiTable::StockName(static_cast<int>(code.slot));
        // A stock handle has serial 0 and a slot with a name. If either fails, kind stays empty
        // and the value is printed raw below.
        if (name.empty() || code.serial != 0) break;
        Put("stock:");
        Put(name);
        return *this;
    }
    default: break;
    }
    if (kind.empty()) {
        PutRaw(object);
        return *this;
    }
    Put(kind);
    PutNumber(static_cast<std::int64_t>(code.serial));
    return *this;
}

LogLine& LogLine::Window(HWND window)
{
    if (window == nullptr) return Word("null");
    StartToken();
    Put("hwnd#");
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(window);
    // Room for any 64-bit number, which takes at most 20 characters in decimal, so to_chars cannot
    // run out of space.
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
    return *this;
}

// Blanks and printable ASCII as they are; '"' and '\' escaped; anything else
// as \xNN, so a line always stays one line.
LogLine& LogLine::Quoted(const char* text, std::size_t length)
{
    StartToken();
    Put('"');
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, or a negative char would widen to 64 bits in PutHex: byte 0xE9 must print as
        // \xe9, not as sixteen digits.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            Put('\\');
            Put(static_cast<char>(c));
        } else if (c >= 0x20 && c < 0x7F) {
            Put(static_cast<char>(c));
        } else {
            Put("\\x");
            PutHex(c, 2);
        }
    }
    Put('"');
    return *this;
}

// Names the set bits from low to high, whatever order the caller wrote them in, and gathers those
// without a name into one hex number at the end: DT_CENTER with 0x4000 prints as DT_CENTER|0x4000.
LogLine& LogLine::DrawTextFormat(UINT format)
{
    StartToken();
    // DT_LEFT is 0, so the loop would find no bit and leave the token empty.
    if (format == DT_LEFT) {
        Put("DT_LEFT");
        return *this;
    }
    bool first = true;
    UINT unnamed = 0;
    // Shifting past the top bit makes bit 0, which ends the loop.
    for (UINT bit = 1; bit != 0; bit <<= 1) {
        if ((format & bit) == 0) continue;
        std::string_view name = DrawTextBitName(bit);
        if (name.empty()) {
            unnamed |= bit;
            continue;
        }
        if (!first) Put('|');
        Put(name);
        first = false;
    }
    if (unnamed != 0) {
        if (!first) Put('|');
        Put("0x");
        PutHex(unnamed, 1);
    }
    return *this;
}

LogLine& LogLine::PenStyle(int style)
{
    return NameOr(PenStyleName(style), style);
}

LogLine& LogLine::DeviceCap(int index)
{
    return NameOr(DeviceCapName(index), index);
}

LogLine& LogLine::BackgroundMode(int mode)
{
    return NameOr(BackgroundModeName(mode), mode);
}

LogLine& LogLine::NameOr(std::string_view name, std::int64_t value)
{
    return name.empty() ? Number(value) : Word(name);
}

LogLine& LogLine::Result()
{
    return Word("->");
}

// The first token of a line only sets the flag; each later one puts its blank in front, so no line
// ends in a blank.
void LogLine::StartToken()
{
    if (tokenStarted_) Put(' ');
    tokenStarted_ = true;
}

void LogLine::Put(char c)
{
    // A full buffer is written out early, so a line may be longer than buffer_ and simply
    // continues in the next piece.
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
}

void LogLine::Put(std::string_view text)
{
    for (char c : text) Put(c);
}

void LogLine::PutNumber(std::int64_t value)
{
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

// Pads with zeros up to minDigits but never shortens: 5 with two digits gives 05, and 0x1234 with
// one gives 1234.
void LogLine::PutHex(std::uint64_t value, int minDigits)
{
    char digits[24];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value, 16);
    for (int n = static_cast<int>(end.ptr - digits); n < minDigits; ++n) Put('0');
    Put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

// A value that names no handle of ours, as it is: 0x1234.
void LogLine::PutRaw(const void* handle)
{
    Put("0x");
    PutHex(reinterpret_cast<std::uintptr_t>(handle), 1);
}

void LogLine::Flush()
{
    std::FILE* sink = GdiLog::Sink();
    if (sink != nullptr && used_ > 0) std::fwrite(buffer_, 1, used_, sink);
    // Reset even when there is no sink, because Put relies on Flush to make room and would
    // otherwise write past the buffer.
    used_ = 0;
}

}  // namespace platform
