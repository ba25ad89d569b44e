#include "settings/ColourTable.h"

#include "settings/SettingsKeys.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ColourTableTest, EntriesInTableOrder)
{
    // The decimal values of white, black, light grey, dark grey, cyan, magenta, yellow, red,
    // green, blue, dark blue, dark cyan, dark magenta, dark yellow, dark red, dark green.
    const COLORREF expected[ColourTable::entryCount] = {
        16777215, 0,        12632256, 8421504, 16776960, 16711935, 65535, 255,
        65280,    16711680, 8388608,  8421376, 8388736,  32896,    128,   32768,
    };
    std::set<COLORREF> distinct;
    for (int number = 1; number <= ColourTable::entryCount; ++number) {
        EXPECT_EQ(ColourTable::Entry(number), expected[number - 1]) << number;
        distinct.insert(ColourTable::Entry(number));
    }
    EXPECT_EQ(distinct.size(), 16u);
    EXPECT_EQ(ColourTable::Entry(9), static_cast<COLORREF>(drawingColorDefault));
}

TEST(ColourTableDeathTest, NumbersOutsideTheTableAbort)
{
    EXPECT_DEATH(ColourTable::Entry(0), "colour number 0");
    EXPECT_DEATH(ColourTable::Entry(17), "colour number 17");
}

}  // namespace
