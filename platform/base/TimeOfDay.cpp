/*
 * Answers requests for the time of day through one replaceable source pointer: while it is null,
 * the system clock object serves instead. The installed source is not owned here.
 */
#include "platform/base/TimeOfDay.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

class SystemTimeOfDay final : public TimeOfDaySource {
public:
    TimeOfDay Now() const override { return LocalTimeOfDay(); }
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

TimeOfDay LocalTimeOfDay()
{
    using namespace std::chrono;
    // One clock reading gives both the whole seconds and the fraction, so the two cannot fall on
    // different sides of a second's boundary.
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    auto sinceSecond = duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count();
    // 987 milliseconds give 98; a negative difference, from a time_t rounded up, gives 0.
    int hundredths = sinceSecond < 0 ? 0 : static_cast<int>(sinceSecond / 10) % 100;
    return { local.tm_hour, local.tm_min, local.tm_sec, hundredths };
}

}  // namespace platform
