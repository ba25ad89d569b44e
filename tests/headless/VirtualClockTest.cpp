/*
 * Checks a clock that the test itself moves: AdvanceTo sets the milliseconds since the start, and
 * LocalTime adds them to the time of day given at construction.
 */
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::string Text(const TimeOfDay& t)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds, t.hundredths);
    return text;
}

TEST(VirtualClock, StartsAtZeroAtTheGivenTimeOfDay)
{
    VirtualClock clock({ 13, 45, 30, 25 });
    EXPECT_EQ(clock.NowMs(), 0u);
    EXPECT_EQ(Text(clock.LocalTime()), "13:45:30.25");
    // Without a start time the clock begins at noon.
    EXPECT_EQ(Text(VirtualClock().LocalTime()), "12:00:00.00");
}

TEST(VirtualClock, TimeOfDayFollowsTheMillisecondsAndWrapsAtMidnight)
{
    struct Case {
        TimeOfDay start;
        std::uint64_t ms;
        const char* expected;
    };
    // Hundredths are cut, not rounded: 1239 ms gives 1.23 seconds. From 23:59:59.99, 9 ms change
    // nothing and 10 ms reach midnight. A whole day of 86400000 ms returns to the same time of
    // day, while NowMs does not wrap.
    for (const Case& c : { Case { { 12, 0, 0, 0 }, 1239, "12:00:01.23" },
                           Case { { 12, 0, 0, 0 }, 3 * 3600000 + 61000, "15:01:01.00" },
                           Case { { 23, 59, 59, 99 }, 9, "23:59:59.99" },
                           Case { { 23, 59, 59, 99 }, 10, "00:00:00.00" },
                           Case { { 23, 0, 0, 50 }, 2 * 3600000, "01:00:00.50" },
                           Case { { 6, 30, 0, 0 }, 86400000, "06:30:00.00" } }) {
        VirtualClock clock(c.start);
        clock.AdvanceTo(c.ms);
        EXPECT_EQ(clock.NowMs(), c.ms);
        EXPECT_EQ(Text(clock.LocalTime()), c.expected) << c.ms;
    }
}

TEST(VirtualClock, NeverGoesBack)
{
    VirtualClock clock;
    clock.AdvanceTo(500);
    // An earlier time is ignored without an error, so the clock stays at 500.
    clock.AdvanceTo(200);
    EXPECT_EQ(clock.NowMs(), 500u);
}

}  // namespace
}  // namespace platform
