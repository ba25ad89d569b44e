// Calls on a device context's own state: ReleaseDC, and the text colours and
// background mode.

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiNames.h"
#include "platform/gdi/GdiTables.h"
#include "platform/gdi/LogLine.h"
#include "platform/win/WinApi.h"

using platform::DeviceContext;
using platform::Gdi;
using platform::GdiLog;
using platform::LogLine;

// Releases any context that is still live, whichever window is named.
int ReleaseDC(HWND window, HDC dc)
{
    bool released = Gdi().FreeContext(dc);
    if (GdiLog::IsOn()) {
        LogLine line("ReleaseDC");
        line.Window(window).Dc(dc);
        if (!released) line.Result().Number(0);
    }
    return released ? 1 : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    if (GdiLog::IsOn()) LogLine("SetTextColor").Dc(dc).Colour(colour);
    DeviceContext* context = Gdi().FindContext(dc);
    return context ? context->SetTextColour(colour) : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    if (GdiLog::IsOn()) LogLine("SetBkColor").Dc(dc).Colour(colour);
    DeviceContext* context = Gdi().FindContext(dc);
    return context ? context->SetBackgroundColour(colour) : CLR_INVALID;
}

// Only TRANSPARENT and OPAQUE are taken; 0 for anything else.
int SetBkMode(HDC dc, int mode)
{
    if (GdiLog::IsOn()) LogLine("SetBkMode").Dc(dc).NameOr(platform::GdiNames::BackgroundMode(mode), mode);
    DeviceContext* context = Gdi().FindContext(dc);
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return context->SetBackgroundMode(mode);
}
