// Line measures, dialog base widths and text widths of the dialog fonts.

#include <gtest/gtest.h>

#include <string>

#include "tests/text/TextFixture.h"

namespace texttest {
namespace {

using platform::Font;

const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

using FontMetricsTest = TextTest;

// The limits are inclusive, and System's height must be exactly 16. An ascent above half the
// height but below all of it leaves some room for descenders.
TEST_F(FontMetricsTest, LineMeasuresAreInTheRangeOfTheClassicFonts)
{
    struct Expected {
        const Font& font;
        int minHeight, maxHeight, minAverage, maxAverage;
    };
    for (const Expected& e : { Expected { Helv8(), 12, 14, 5, 8 }, Expected { SansSerif8(), 12, 14, 5, 8 },
                               Expected { SystemFont(), 16, 16, 7, 10 } }) {
        EXPECT_GE(e.font.Height(), e.minHeight);
        EXPECT_LE(e.font.Height(), e.maxHeight);
        EXPECT_GT(e.font.Ascent(), e.font.Height() / 2);
        EXPECT_LT(e.font.Ascent(), e.font.Height());
        EXPECT_GE(e.font.AverageCharWidth(), e.minAverage);
        EXPECT_LE(e.font.AverageCharWidth(), e.maxAverage);
    }
}

// The letters' widths as measured in a known-good run; the averages worked
// by hand: Helv 8's 343 / 26 = 13 (truncated), (13 + 1) / 2 = 7.
TEST_F(FontMetricsTest, AverageCharWidthIsHalfTheMeanLetterWidthRoundedUp)
{
    // The alphabet has 52 letters, so dividing by 26 gives twice the mean, and adding 1 before
    // halving rounds up. System: 463 / 26 = 17, (17 + 1) / 2 = 9. Helv 12: 513 / 26 = 19, (19 + 1)
    // / 2 = 10.
    struct Expected {
        const Font* font;
        int letters;
        int average;
    };
    for (const Expected& e : { Expected { &Helv8(), 343, 7 }, Expected { &SystemFont(), 463, 9 },
                               Expected { Font::Find("Helv", 12), 513, 10 } }) {
        ASSERT_NE(e.font, nullptr);
        // Fatal, because with other letter widths the average worked out for them means nothing.
        ASSERT_EQ(e.font->TextWidth(alphabet), e.letters);
        EXPECT_EQ(e.font->AverageCharWidth(), e.average);
    }
}

TEST_F(FontMetricsTest, BoldIsWiderThanRegularAtTheSameSize)
{
    const Font& regular = Helv8();
    const Font* bold = Font::Find("Helv", 8, true);
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(bold->TextWidth(alphabet), regular.TextWidth(alphabet));
    // Only "at least", since rounding to whole pixels can hide a small gain in width.
    EXPECT_GE(bold->AverageCharWidth(), regular.AverageCharWidth());
    EXPECT_GT(SystemFont().AverageCharWidth(), regular.AverageCharWidth());
}

TEST_F(FontMetricsTest, LargerSizesAreTallerAndWider)
{
    int previousHeight = 0;
    int previousWidth = 0;
    // Must stay in ascending order, as each size is compared with the one before it.
    for (int points : { 6, 8, 10, 14, 24 }) {
        const Font* font = Font::Find("Helv", points);
        ASSERT_NE(font, nullptr);
        EXPECT_GT(font->Height(), previousHeight) << points;
        EXPECT_GT(font->TextWidth("Change Password"), previousWidth) << points;
        previousHeight = font->Height();
        previousWidth = font->TextWidth("Change Password");
    }
}

TEST_F(FontMetricsTest, TextWidthStartsAtZeroAndGrowsWithTheText)
{
    for (const Font* font : { &Helv8(), &SystemFont() }) {
        EXPECT_EQ(font->TextWidth(""), 0);
        int previous = 0;
        std::string text;
        // Every added character, spaces included, must widen the text by at least one pixel.
        for (char c : std::string("The password is not correct.")) {
            text += c;
            const int width = font->TextWidth(text);
            EXPECT_GT(width, previous) << text;
            previous = width;
        }
        EXPECT_EQ(font->TextWidth(text), previous);  // stable once measured
    }
}

TEST_F(FontMetricsTest, ControlBytesTakeNoRoom)
{
    const Font& font = Helv8();
    // Seven bytes are written; the length 8 also takes in the literal's closing zero, so that NUL
    // is measured too.
    EXPECT_EQ(font.TextWidth(std::string("\t\r\n\x01\x1F\x7F\x85", 8)), 0);
    EXPECT_EQ(font.TextWidth(std::string("a\0b", 3)), font.TextWidth("ab"));
    EXPECT_EQ(font.TextWidth("Old\tPassword\r"), font.TextWidth("OldPassword"));
}

TEST_F(FontMetricsTest, LatinOneLettersAboveAsciiHaveWidth)
{
    const Font& font = Helv8();
    // 0xA0 is the no-break space, which shows no ink but must still take room.
    for (unsigned char byte : { 0xA0, 0xA9, 0xC9, 0xE9, 0xFF }) {
        EXPECT_GT(font.TextWidth(std::string(1, static_cast<char>(byte))), 0) << int(byte);
    }
}

}  // namespace
}  // namespace texttest
