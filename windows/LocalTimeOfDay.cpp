// The generator's seed on Windows: the system's local time, or in the traced
// build the time in POLYDRA_CLOCK (HH:MM:SS.CC) when it is set.
#include <cstdio>
#include <cstdlib>

#include "platform/base/TimeOfDay.h"
#include "platform/win/WinApi.h"

namespace platform {

TimeOfDay CurrentTimeOfDay()
{
#ifdef POLYDRA_GDI_TRACE
    if (const char* fixed = std::getenv("POLYDRA_CLOCK")) {
        TimeOfDay time;
        if (std::sscanf(fixed, "%2d:%2d:%2d.%2d", &time.hours, &time.minutes, &time.seconds, &time.hundredths) == 4)
            return time;
    }
#endif
    SYSTEMTIME now {};
    GetLocalTime(&now);
    return { now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10 };
}

}  // namespace platform
