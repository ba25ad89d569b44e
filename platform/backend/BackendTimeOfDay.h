#pragma once
// The time of day as the running display backend reports it (virtual in the
// headless backend); installed as the time-of-day source while the platform runs.

#include "platform/backend/DisplayBackend.h"
#include "platform/base/TimeOfDay.h"

namespace platform {

class BackendTimeOfDay final : public TimeOfDaySource {
public:
    explicit BackendTimeOfDay(DisplayBackend& backend) : backend_(backend) {}
    TimeOfDay Now() const override { return backend_.LocalTime(); }

private:
    DisplayBackend& backend_;
};

}  // namespace platform
