/*
 * Runs ReadProfileNumber and WriteProfileNumber against a real settings file in a temporary
 * directory. Reading falls back to the given default whenever the file, the key or a convertible
 * number is absent. Writing is checked against the whole text of the file, then read back.
 */
#include "settings/ProfileNumber.h"

#include "platform/win/WinApi.h"
#include "settings/SettingsKeys.h"
#include "tests/profile/TemporaryProfileDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

class ProfileNumberTest : public ::testing::Test {
protected:
    void StoreColour(const std::string& text)
    {
        directory.Write(settingsFileName,
                        std::string("[") + settingsSection + "]\n" + drawingColorKey + "=" + text + "\n");
    }

    std::int32_t ReadColour()
    {
        return ReadProfileNumber(settingsSection, drawingColorKey, drawingColorDefault, settingsFileName);
    }

    // The test framework builds a new fixture for each test, so each starts with its own directory
    // and no settings file.
    TemporaryProfileDirectory directory;
};

TEST_F(ProfileNumberTest, MissingFileOrKeyGivesTheDefault)
{
    EXPECT_EQ(ReadColour(), 65280);
    // Here the file and the section exist and just the colour key is absent.
    directory.Write(settingsFileName, "[Screen Saver.Polydra]\nStyle=0\n");
    EXPECT_EQ(ReadColour(), 65280);
}

TEST_F(ProfileNumberTest, StoredTextsReadAsTheirNumbers)
{
    struct Case {
        const char* stored;
        std::int32_t expected;
    };
    // Text that does not convert gives the default, not 0 or the digits read so far: "12x" gives
    // 65280, not 12.
    const Case cases[] = {
        { "16711680", 16711680 }, { "$FF0000", 16711680 }, { "-1", -1 },
        { "   255", 255 },        { "", 65280 },           { "12 ; comment", 65280 },
        { "12x", 65280 },         { "2147483648", 65280 },
    };
    for (const Case& c : cases) {
        StoreColour(c.stored);
        EXPECT_EQ(ReadColour(), c.expected) << c.stored;
    }
}

TEST_F(ProfileNumberTest, LongTextIsCutTo31CharactersBeforeTheConversion)
{
    // The text has 40 characters. The first 31 are thirty zeros and the 7, so the remaining digits
    // have no effect.
    StoreColour(std::string(30, '0') + "7" + "123456789");
    EXPECT_EQ(ReadColour(), 7);
    // The x is character 32 and is cut off, which leaves plain zeros. Without the cut the result
    // would be the default.
    StoreColour(std::string(31, '0') + "x");
    EXPECT_EQ(ReadColour(), 0);
}

TEST_F(ProfileNumberTest, WritesThePlainDecimalText)
{
    for (std::int32_t value : { 0, 65280, -5, -2147483647, INT_MIN }) {
        ASSERT_TRUE(WriteProfileNumber(drawingColorKey, value));
        std::string expectedText = std::to_string(value);
        // Comparing the whole file shows that each write replaces the previous value and does not
        // add a second line.
        EXPECT_EQ(directory.Read(settingsFileName), "[Screen Saver.Polydra]\nDrawing Color=" + expectedText + "\n");
        EXPECT_EQ(ReadColour(), value == INT_MIN ? 65280 : value);  // -2147483648 does not read back
    }
}

TEST_F(ProfileNumberTest, FlagsAreWrittenAsOneAndZero)
{
    ASSERT_TRUE(WriteProfileNumber(randomColorKey, 1));
    ASSERT_TRUE(WriteProfileNumber(styleKey, 0));
    ASSERT_TRUE(WriteProfileNumber(pwProtectedKey, 1));
    EXPECT_EQ(directory.Read(settingsFileName), "[Screen Saver.Polydra]\nRandom Color=1\nStyle=0\nPWProtected=1\n");
}

TEST_F(ProfileNumberTest, FailedWriteIsReported)
{
    // A directory that has the name of the settings file keeps the file from being opened for
    // writing.
    std::filesystem::create_directory(directory.File(settingsFileName));
    EXPECT_FALSE(WriteProfileNumber(drawingColorKey, 1));
}

}  // namespace
