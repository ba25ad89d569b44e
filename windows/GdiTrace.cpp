/*
 * Logs drawing calls as text lines and passes them on to GDI. Every line goes through WriteLine to
 * one shared log file, which LogFile opens on first use. GDI's polyline call carries no colour, so
 * two maps supply it: TracedCreatePen records each new pen's colour, TracedSelectObject copies it
 * to the context, and TracedPolyline reads it from there. A pen therefore has to be made and
 * selected through these functions for its colour to show in the log.
 */
#include "windows/GdiTrace.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "windows/PreviewWindow.h"

namespace {

std::FILE* LogFile()
{
    // Runs once: with the variable unset or empty, or the file not opened, the null stays and
    // nothing is logged for the whole run.
    static std::FILE* file = [] {
        const char* name = std::getenv("POLYDRA_GDI_LOG");
        return name != nullptr && *name != '\0' ? std::fopen(name, "w") : nullptr;
    }();
    return file;
}

void WriteLine(const std::string& line)
{
    if (std::FILE* file = LogFile()) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        // Flushed per line, so the log is complete up to the last call even if the process ends
        // abruptly.
        std::fflush(file);
    }
}

std::string Colour(COLORREF colour)
{
    // Seven characters and the terminator: RGB(255, 0, 16) gives "#ff0010".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

std::string PenStyle(int style)
{
    switch (style) {
    case PS_SOLID: return "PS_SOLID";
    case PS_DASH: return "PS_DASH";
    case PS_DOT: return "PS_DOT";
    case PS_NULL: return "PS_NULL";
    default: return std::to_string(style);
    }
}

std::string CapabilityName(int index)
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
    default: return std::to_string(index);
    }
}

// The colour of each pen made, and of the pen each context holds.
std::map<HGDIOBJ, COLORREF> penColours;
std::map<HDC, COLORREF> selectedPenColours;

}  // namespace

BOOL TracedPolyline(HDC dc, const POINT* points, int count)
{
    // A context without a recorded pen counts as black, the pen a new context starts with. Testing
    // count first keeps operator[] from adding an entry.
    std::string line = "Polyline " + Colour(selectedPenColours.count(dc) ? selectedPenColours[dc] : 0);
    for (int i = 0; i < count; ++i) line += " " + std::to_string(points[i].x) + "," + std::to_string(points[i].y);
    WriteLine(line);
    return Polyline(dc, points, count);
}

COLORREF TracedSetPixel(HDC dc, int x, int y, COLORREF colour)
{
    WriteLine("SetPixel " + std::to_string(x) + " " + std::to_string(y) + " " + Colour(colour));
    return SetPixel(dc, x, y, colour);
}

HPEN TracedCreatePen(int style, int width, COLORREF colour)
{
    WriteLine("CreatePen " + PenStyle(style) + " " + std::to_string(width) + " " + Colour(colour));
    HPEN pen = CreatePen(style, width, colour);
    if (pen != nullptr) penColours[pen] = colour;
    return pen;
}

HGDIOBJ TracedSelectObject(HDC dc, HGDIOBJ object)
{
    // Stock pens never pass through TracedCreatePen, so they are compared by handle. Other
    // objects, such as brushes, leave the recorded colour alone.
    if (auto known = penColours.find(object); known != penColours.end())
        selectedPenColours[dc] = known->second;
    else if (object == GetStockObject(BLACK_PEN))
        selectedPenColours[dc] = RGB(0, 0, 0);
    else if (object == GetStockObject(WHITE_PEN))
        selectedPenColours[dc] = RGB(255, 255, 255);
    return SelectObject(dc, object);
}

int TracedGetDeviceCaps(HDC dc, int index)
{
    // Asks ProgramDeviceCaps rather than the system, so in a preview the log shows the host's
    // size.
    int value = ProgramDeviceCaps(dc, index);
    WriteLine("GetDeviceCaps " + CapabilityName(index) + " -> " + std::to_string(value));
    return value;
}

LRESULT TracedDispatchMessage(const MSG* msg)
{
    if (msg != nullptr && msg->message == WM_TIMER) WriteLine("WM_TIMER");
    return DispatchMessageA(msg);
}
