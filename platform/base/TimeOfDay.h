#pragma once
// The time of day as the system reports it, and the one place the program asks for it.

namespace platform {

struct TimeOfDay {
    int hours = 0;       // 0 to 23
    int minutes = 0;     // 0 to 59
    int seconds = 0;     // 0 to 59
    int hundredths = 0;  // 0 to 99
};

// Where the time of day comes from: the real clock, or a display backend's
// virtual clock (the headless backend), or a test's fixed time.
class TimeOfDaySource {
public:
    virtual ~TimeOfDaySource() = default;
    virtual TimeOfDay Now() const = 0;
};

// The source in use; the system's local time until another is installed.
const TimeOfDaySource& CurrentTimeOfDaySource();

// Installs a source (nullptr restores the system clock). The caller keeps it alive.
void SetTimeOfDaySource(const TimeOfDaySource* source);

// The time of day from the current source.
TimeOfDay CurrentTimeOfDay();

// The system's local time of day, whatever source is installed (what a
// display backend on a real display reports).
TimeOfDay LocalTimeOfDay();

}  // namespace platform
