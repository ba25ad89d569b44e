#include "platform/base/TimeOfDay.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

class SystemTimeOfDay final : public TimeOfDaySource {
public:
    TimeOfDay Now() const override
    {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t seconds = system_clock::to_time_t(now);
        std::tm local {};
        localtime_r(&seconds, &local);
        auto sinceSecond = now - system_clock::from_time_t(seconds);
        int hundredths = static_cast<int>(duration_cast<milliseconds>(sinceSecond).count() / 10);
        return { local.tm_hour, local.tm_min, local.tm_sec, hundredths < 0 ? 0 : hundredths % 100 };
    }
};

const SystemTimeOfDay systemClock;
const TimeOfDaySource* installed = nullptr;

}  // namespace

const TimeOfDaySource& CurrentTimeOfDaySource()
{
    return installed ? *installed : systemClock;
}

void SetTimeOfDaySource(const TimeOfDaySource* source)
{
    installed = source;
}

TimeOfDay CurrentTimeOfDay()
{
    return CurrentTimeOfDaySource().Now();
}

}  // namespace platform
