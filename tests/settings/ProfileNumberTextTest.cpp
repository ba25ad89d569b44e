/*
 * Pins the text form of stored numbers: what ParseProfileNumber accepts, and what
 * FormatProfileNumber writes. The parser returns nullopt for text that does not convert, which
 * keeps a failure apart from a stored 0. Cutting long text is left to the caller, so the tests
 * here cut with substr themselves.
 */
#include "settings/ProfileNumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

struct ParseCase {
    std::string text;
    std::optional<std::int32_t> expected;  // nullopt: the text does not convert
};

// The quotes make blanks and empty texts visible in a failure message.
std::string Shown(const std::string& text)
{
    return "\"" + text + "\"";
}

TEST(ParseProfileNumberTest, Table)
{
    // The accepted form is leading spaces, at most one sign, an optional $ for hexadecimal, then
    // digits up to the very end. A sign or $ without digits counts as 0, but empty or blank text
    // fails. Decimal values stop at 2147483647 either side of zero. Hexadecimal ones may fill 32
    // bits and wrap, so $FFFFFFFF is -1. Leading zeros do not count towards overflow.
    const ParseCase cases[] = {
        { "65280", 65280 },
        { "16711680", 16711680 },
        { "$FF0000", 16711680 },
        { "$ff0000", 16711680 },
        { "-1", -1 },
        { "+5", 5 },
        { "   42", 42 },
        { " 12", 12 },
        { "  -7", -7 },
        { "0012", 12 },
        { "1999", 1999 },
        { "$A9", 169 },
        { "$a", 10 },
        { "0", 0 },
        { "2147483647", 2147483647 },
        { "-2147483647", -2147483647 },
        { "000000000002147483647", 2147483647 },
        { "2147483648", std::nullopt },
        { "-2147483648", std::nullopt },
        { "99999999999", std::nullopt },
        { "$7FFFFFFF", 2147483647 },
        { "$FFFFFFFF", -1 },
        { "$80000000", INT_MIN },
        { "-$80000000", INT_MIN },
        { "$0000000FFFFFFFF", -1 },
        { "$100000000", std::nullopt },
        { "-$10", -16 },
        { "+$10", 16 },
        { "+", 0 },
        { "-", 0 },
        { "$", 0 },
        { "-$", 0 },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "12 ", std::nullopt },
        { "\t12", std::nullopt },
        { "12a", std::nullopt },
        { "1 2", std::nullopt },
        { "$FG", std::nullopt },
        { "--1", std::nullopt },
        { "+-1", std::nullopt },
        { "- 1", std::nullopt },
        { "$-1", std::nullopt },
        { "$$1", std::nullopt },
        { "+ ", std::nullopt },
        { "$ ", std::nullopt },
        { "0x10", std::nullopt },
        { "+x", std::nullopt },
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseProfileNumber(c.text), c.expected) << Shown(c.text);
    }
}

// The settings reader cuts texts to 31 characters before converting them.
TEST(ParseProfileNumberTest, FortyCharacterNumbersCutTo31Characters)
{
    const std::string zerosThenSeven = std::string(30, '0') + "7" + "123456789";
    ASSERT_EQ(zerosThenSeven.size(), 40u);
    EXPECT_EQ(ParseProfileNumber(zerosThenSeven.substr(0, 31)), 7);
    // Uncut, the digits after the zeros read 7123456789, which is too large for 32 bits.
    EXPECT_EQ(ParseProfileNumber(zerosThenSeven), std::nullopt);

    const std::string longNumber = "1234567890123456789012345678901234567890";
    // Cutting does not rescue this one: 31 digits without leading zeros still overflow.
    EXPECT_EQ(ParseProfileNumber(longNumber.substr(0, 31)), std::nullopt);
}

TEST(FormatProfileNumberTest, PlainDecimalText)
{
    EXPECT_EQ(FormatProfileNumber(0), "0");
    EXPECT_EQ(FormatProfileNumber(65280), "65280");
    EXPECT_EQ(FormatProfileNumber(-5), "-5");
    EXPECT_EQ(FormatProfileNumber(2147483647), "2147483647");
    // The formatter covers the full range although the parser rejects this very text, so INT_MIN
    // does not survive a round trip.
    EXPECT_EQ(FormatProfileNumber(INT_MIN), "-2147483648");
}

}  // namespace
