#include "platform/win/Random.h"

#include "platform/base/TimeOfDay.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class FixedTimeOfDay final : public platform::TimeOfDaySource {
public:
    explicit FixedTimeOfDay(platform::TimeOfDay time) : time_(time) {}
    platform::TimeOfDay Now() const override { return time_; }

private:
    platform::TimeOfDay time_;
};

// The generator is one global: every test starts it from 0 and puts the
// system clock back afterwards.
class Generator : public testing::Test {
protected:
    void SetUp() override { randomState = 0; }
    void TearDown() override
    {
        platform::SetTimeOfDaySource(nullptr);
        randomState = 0;
    }

    static std::uint32_t SeedAt(int hours, int minutes, int seconds, int hundredths)
    {
        FixedTimeOfDay clock({ hours, minutes, seconds, hundredths });
        platform::SetTimeOfDaySource(&clock);
        SeedRandomFromClock();
        platform::SetTimeOfDaySource(nullptr);
        return randomState;
    }
};

// The multiplicative inverse of the generator's multiplier modulo 2^32, by
// Newton's iteration, to find the state just before a wanted one.
std::uint32_t StateBefore(std::uint32_t next)
{
    constexpr std::uint32_t multiplier = 134775813u;
    std::uint32_t inverse = multiplier;
    for (int i = 0; i < 5; ++i) inverse *= 2u - multiplier * inverse;
    return (next - 1u) * inverse;
}

TEST_F(Generator, FirstStepsFromZero)
{
    EXPECT_EQ(RandomBelow(65535), 0);
    EXPECT_EQ(randomState, 1u);
    // The state 0x08088406 has top half 0x0808 = 2056: 2056 * 65535 div 65536.
    EXPECT_EQ(RandomBelow(65535), 2055);
    EXPECT_EQ(randomState, 134775814u);
    EXPECT_EQ(randomState, 0x08088406u);
}

TEST_F(Generator, OnlyTheTopHalfOfTheStateTakesPart)
{
    struct Case {
        std::uint32_t next;
        std::uint16_t n;
        std::uint16_t drawn;
    };
    const Case cases[] = {
        { 0xFFFF0000u, 255, 254 },                              // the largest top half still stays below n
        { 0xFFFFFFFFu, 65535, 65534 }, { 0x8000FFFFu, 10, 5 },  // 32768 * 10 div 65536
        { 0x7FFFFFFFu, 10, 4 },                                 // 32767 * 10 div 65536, the low half all ones
        { 0x0000FFFFu, 65535, 0 },
    };
    for (const Case& c : cases) {
        randomState = StateBefore(c.next);
        EXPECT_EQ(RandomBelow(c.n), c.drawn) << std::hex << c.next;
        EXPECT_EQ(randomState, c.next);
    }
}

TEST_F(Generator, BelowOneIsAlwaysZeroAndStillAdvances)
{
    std::uint32_t before = randomState;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RandomBelow(1), 0);
        EXPECT_NE(randomState, before);
        before = randomState;
    }
}

TEST_F(Generator, BelowTwoHundredFiftyFiveNeverReachesIt)
{
    randomState = 12345u;
    bool sawTop = false;
    for (int i = 0; i < 100000; ++i) {
        std::uint16_t drawn = RandomBelow(255);
        ASSERT_LT(drawn, 255);
        sawTop = sawTop || drawn == 254;
    }
    EXPECT_TRUE(sawTop);
}

TEST_F(Generator, ClockSeedPacksTheTimeOfDay)
{
    EXPECT_EQ(SeedAt(0, 0, 0, 0), 0u);
    EXPECT_EQ(SeedAt(13, 45, 30, 25), 7705u * 65536u + 3373u);
    EXPECT_EQ(SeedAt(23, 59, 59, 99), (59u * 256u + 99u) * 65536u + (23u * 256u + 59u));
}

// randomState is the whole state: putting it back replays the draws, as the
// password scrambler relies on.
TEST_F(Generator, TheSameSeedDrawsTheSameSequence)
{
    std::uint32_t seed = SeedAt(13, 45, 30, 25);
    std::uint16_t first[8];
    for (int i = 0; i < 8; ++i) first[i] = RandomBelow(static_cast<std::uint16_t>(100 + i));
    randomState = seed;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RandomBelow(static_cast<std::uint16_t>(100 + i)), first[i]) << "draw " << i;
}

}  // namespace
