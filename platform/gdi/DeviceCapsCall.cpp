// GetDeviceCaps: the screen's measures from the display backend.

#include <cmath>

#include "platform/backend/DisplayBackend.h"
#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiNames.h"
#include "platform/gdi/GdiTables.h"
#include "platform/gdi/LogLine.h"
#include "platform/win/WinApi.h"

namespace {

// Before the platform starts, the measures of a default display.
platform::DisplayInfo Display()
{
    platform::DisplayBackend* backend = platform::ActiveBackend();
    return backend != nullptr ? backend->Display() : platform::DisplayInfo {};
}

int CapabilityOf(const platform::DisplayInfo& display, int index)
{
    switch (index) {
    case HORZRES: return display.width;
    case VERTRES: return display.height;
    case BITSPIXEL: return 32;
    case ASPECTX: return display.aspectX;
    case ASPECTY: return display.aspectY;
    case ASPECTXY: return static_cast<int>(std::nearbyint(std::hypot(double(display.aspectX), double(display.aspectY))));
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

}  // namespace

// 0 for an unknown context or an index it does not answer.
int GetDeviceCaps(HDC dc, int index)
{
    int value = platform::Gdi().FindContext(dc) ? CapabilityOf(Display(), index) : 0;
    if (platform::GdiLog::IsOn())
        platform::LogLine("GetDeviceCaps").Dc(dc).NameOr(platform::GdiNames::DeviceCap(index), index).Result().Number(value);
    return value;
}
