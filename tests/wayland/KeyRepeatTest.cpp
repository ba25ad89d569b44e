// Key repeat on the backend's clock, as the compositor's repeat_info asks.

#include "platform/wayland/KeyRepeat.h"

#include <gtest/gtest.h>

namespace {

using platform::KeyRepeat;

constexpr std::uint32_t keyA = 30;
constexpr std::uint32_t keyB = 48;

// 25 a second (every 40 ms) after 600 ms: the defaults of most desktops.
KeyRepeat Repeating()
{
    KeyRepeat repeat;
    repeat.SetTiming(25, 600);
    return repeat;
}

TEST(KeyRepeat, AHeldKeyRepeatsAfterTheDelayThenAtTheRate)
{
    KeyRepeat repeat = Repeating();
    repeat.Press(keyA, true, 1000);
    EXPECT_EQ(repeat.NextMs(), 1600u);
    EXPECT_FALSE(repeat.Take(1599));
    EXPECT_EQ(repeat.Take(1600), keyA);
    EXPECT_EQ(repeat.NextMs(), 1640u);
    EXPECT_FALSE(repeat.Take(1639));
    EXPECT_EQ(repeat.Take(1641), keyA);
    EXPECT_EQ(repeat.NextMs(), 1680u) << "a little late: the rhythm stays";
}

// A caller that comes long after gets one repeat, and the next a period later.
TEST(KeyRepeat, ALateCallerGetsOneRepeatNotABurst)
{
    KeyRepeat repeat = Repeating();
    repeat.Press(keyA, true, 0);
    EXPECT_EQ(repeat.Take(5000), keyA);
    EXPECT_FALSE(repeat.Take(5000));
    EXPECT_EQ(repeat.NextMs(), 5040u);
}

TEST(KeyRepeat, StopsOnReleaseOnAnotherKeyOnLeavingAndForKeysThatDoNotRepeat)
{
    KeyRepeat repeat = Repeating();
    repeat.Press(keyA, true, 0);
    repeat.Release(keyB);
    EXPECT_TRUE(repeat.NextMs()) << "another key's release stops nothing";
    repeat.Release(keyA);
    EXPECT_FALSE(repeat.NextMs());

    repeat.Press(keyA, true, 0);
    repeat.Press(keyB, true, 100);
    EXPECT_EQ(repeat.Take(700), keyB) << "the last key pressed repeats";

    repeat.Press(keyA, false, 0);  // a modifier, say
    EXPECT_FALSE(repeat.NextMs());

    repeat.Press(keyA, true, 0);
    repeat.Stop();
    EXPECT_FALSE(repeat.Take(10000));
}

TEST(KeyRepeat, RateZeroMeansNoRepeat)
{
    KeyRepeat repeat;
    repeat.Press(keyA, true, 0);
    EXPECT_FALSE(repeat.NextMs()) << "no timing told yet";
    repeat = Repeating();
    repeat.Press(keyA, true, 0);
    repeat.SetTiming(0, 600);
    EXPECT_FALSE(repeat.Take(10000));
}

}  // namespace
