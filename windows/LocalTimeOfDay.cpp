// The generator's seed on Windows: the system's local time.
#include "platform/base/TimeOfDay.h"
#include "platform/win/WinApi.h"

namespace platform {

TimeOfDay CurrentTimeOfDay()
{
    SYSTEMTIME now {};
    GetLocalTime(&now);
    return { now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10 };
}

}  // namespace platform
