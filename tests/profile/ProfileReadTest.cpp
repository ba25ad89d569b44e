/*
 * Checks what reading a settings file returns, as text and as a number. Each test writes test.ini
 * into a temporary folder and reads it back, mostly through a helper that also checks how the
 * buffer is ended. Several tests replace the file between reads, so a read must give the new
 * content and not an earlier one. Between them they fix when the default applies, how names are
 * matched and how odd content is treated.
 */
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

class ProfileReadTest : public ::testing::Test {
protected:
    std::string Get(const char* section, const char* key, const char* defaultText = "default", int bufferSize = 256)
    {
        // The filling makes the check below meaningful: a zero at the end of the text can only
        // come from the call. The size must be at least 1, since that position is read; size 0 is
        // tested without this helper.
        std::string buffer(static_cast<std::size_t>(bufferSize), '#');
        int copied = GetPrivateProfileString(section, key, defaultText, buffer.data(), bufferSize, "test.ini");
        EXPECT_EQ(buffer[static_cast<std::size_t>(copied)], '\0');
        return buffer.substr(0, static_cast<std::size_t>(copied));
    }

    TemporaryProfileDirectory directory;
};

TEST_F(ProfileReadTest, MissingFileSectionOrKeyGiveTheDefault)
{
    EXPECT_EQ(Get("Main", "Key"), "default");
    EXPECT_EQ(GetPrivateProfileInt("Main", "Key", 42, "test.ini"), 42);

    directory.Write("test.ini", "[Other]\nKey=1\n[Main]\nAnother=2\n");
    EXPECT_EQ(Get("Missing", "Key"), "default");
    EXPECT_EQ(Get("Main", "Key"), "default");
    EXPECT_EQ(GetPrivateProfileInt("Main", "Key", -3, "test.ini"), -3);
    // A null default gives empty text.
    EXPECT_EQ(Get("Main", "Key", nullptr), "");
}

TEST_F(ProfileReadTest, NamesMatchWithoutCaseAndBlanksAreTrimmed)
{
    directory.Write("test.ini", "[  Screen Saver.Polydra ]  \n   Drawing Color  =  \"a  b\"  \t\n");
    // Blanks around the value go, but the quotation marks and the blanks between them stay.
    EXPECT_EQ(Get("screen saver.POLYDRA", "DRAWING COLOR"), "\"a  b\"");
    // The names that the caller passes are trimmed like those in the file.
    EXPECT_EQ(Get(" Screen Saver.Polydra", "Drawing Color "), "\"a  b\"");
}

TEST_F(ProfileReadTest, OnlyKeyLinesInsideTheFirstSectionOfTheNameCount)
{
    directory.Write("test.ini", "Key=before any section\n"
                                "[Main]\n"
                                ";Key=comment\n"
                                "Key no equals sign\n"
                                "Key=first\n"
                                "key=second\n"
                                "[main]\n"
                                "Key=duplicate section\n"
                                "Late=only in the duplicate\n");
    // The line before any section, the comment and the line without an equals sign are passed
    // over, and the first of the two equal keys wins.
    EXPECT_EQ(Get("Main", "Key"), "first");
    // The second section of the same name is not searched, even for a key that the first one
    // lacks.
    EXPECT_EQ(Get("Main", "Late"), "default");
    EXPECT_EQ(Get("Main", "Key no equals sign"), "default");
}

TEST_F(ProfileReadTest, EmptyValueIsNotTheDefault)
{
    directory.Write("test.ini", "[Main]\nEmpty=\nBlank=   \n");
    EXPECT_EQ(Get("Main", "Empty"), "");
    EXPECT_EQ(Get("Main", "Blank"), "");
    // The key is there, so its empty text counts as the number 0 and the default 7 is not used.
    EXPECT_EQ(GetPrivateProfileInt("Main", "Empty", 7, "test.ini"), 0);
}

TEST_F(ProfileReadTest, TextIsCutToTheBuffer)
{
    directory.Write("test.ini", "[Main]\nKey=0123456789\n");
    EXPECT_EQ(Get("Main", "Key", "", 32), "0123456789");
    // Ten characters and the ending zero just fit into 11; a size of 5 leaves room for four.
    EXPECT_EQ(Get("Main", "Key", "", 11), "0123456789");
    EXPECT_EQ(Get("Main", "Key", "", 5), "0123");
    EXPECT_EQ(Get("Main", "Key", "", 1), "");
    // The default is cut by the same rule: size 7 keeps six characters.
    EXPECT_EQ(Get("Missing", "Key", "a long default", 7), "a long");

    char untouched = '#';
    // With size 0 not even the ending zero may be written.
    EXPECT_EQ(GetPrivateProfileString("Main", "Key", "", &untouched, 0, "test.ini"), 0);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(GetPrivateProfileString("Main", "Key", "", nullptr, 10, "test.ini"), 0);
}

TEST_F(ProfileReadTest, CrlfAndMissingFinalNewlineReadLikeLf)
{
    // The last line ends in a carriage return alone, which must not become part of the value.
    directory.Write("test.ini", "[Main]\r\nA=1\r\nB=two\r");
    EXPECT_EQ(Get("Main", "A"), "1");
    EXPECT_EQ(Get("Main", "B"), "two");
    directory.Write("test.ini", "[Main]\nB=two");
    EXPECT_EQ(Get("Main", "B"), "two");
}

TEST_F(ProfileReadTest, BinaryContentDoesNotHideOtherKeys)
{
    const char raw[] = "\0\xff\xfe[\x80\x01=\x02\n";
    // The length is given because the bytes begin with a zero, where a plain C string would end;
    // the 1 taken off is the literal's own ending zero.
    std::string binary(raw, sizeof raw - 1);
    directory.Write("test.ini", binary + "[Main]\nBytes=\xe9t\xe9\nNul=a" + std::string(1, '\0') + "b\nKey=ok\n");
    EXPECT_EQ(Get("Main", "Key"), "ok");
    // Bytes outside ASCII come back unchanged.
    EXPECT_EQ(Get("Main", "Bytes"), "\xe9t\xe9");
    EXPECT_EQ(Get("Main", "Nul"), "a");  // a C string ends at the NUL
}

TEST_F(ProfileReadTest, GetPrivateProfileIntTakesTheLeadingNumber)
{
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that does not belong to the number, so "12abc" gives 12
    // and "$10" gives 0. Numbers out of range stop at the limits of int instead of wrapping round.
    const Case cases[] = {
        { "12", 12 },
        { "-7", -7 },
        { "+3", 3 },
        { "12abc", 12 },
        { "abc", 0 },
        { "-", 0 },
        { "$10", 0 },
        { "  5  ", 5 },
        { "0012", 12 },
        { "1 2", 1 },
        { "2147483647", INT_MAX },
        { "-2147483648", INT_MIN },
        { "99999999999999999999", INT_MAX },
        { "-99999999999999999999", INT_MIN },
    };
    for (const Case& c : cases) {
        directory.Write("test.ini", std::string("[Main]\nKey=") + c.text + "\n");
        // No case expects 99, so a default returned by mistake would show.
        EXPECT_EQ(GetPrivateProfileInt("Main", "Key", 99, "test.ini"), c.expected) << c.text;
    }
}

TEST_F(ProfileReadTest, NullNamesGiveTheDefault)
{
    directory.Write("test.ini", "[Main]\nKey=1\n");
    EXPECT_EQ(Get(nullptr, "Key"), "default");
    EXPECT_EQ(Get("Main", nullptr), "default");
    EXPECT_EQ(GetPrivateProfileInt("Main", "Key", 5, nullptr), 5);
}

}  // namespace
