/*
 * Writes single keys with WritePrivateProfileString and compares the whole resulting file byte for
 * byte, so that a change outside the addressed line fails the test. Most checks go through
 * WriteAndRead, which writes and returns the raw text, while Get reads a value back through the
 * API and Mode looks at the permission bits. Tests that call WriteAndRead several times build on
 * the text left by the previous call, so the order of their lines matters.
 */
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

class ProfileWriteTest : public ::testing::Test {
protected:
    // Writes value and returns the file's text afterwards.
    std::string WriteAndRead(const char* section, const char* key, const char* value)
    {
        EXPECT_EQ(WritePrivateProfileString(section, key, value, "test.ini"), TRUE);
        return directory.Read("test.ini");
    }

    std::string Get(const char* section, const char* key)
    {
        char buffer[64];
        // The default tells a missing key from one with an empty value. The buffer holds 63
        // characters and the terminator, enough for the short values read here.
        GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, "test.ini");
        return buffer;
    }

    unsigned Mode(const std::filesystem::path& path)
    {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        // The mask drops the file-type bits and keeps the permission, set-id and sticky bits. stat
        // follows a symbolic link, so the mode is that of its target.
        return status.st_mode & 07777u;
    }

    TemporaryProfileDirectory directory;
};

// Uneven spacing, indented keys, trailing blanks and a comment between sections: a writer that
// tidied up lines it was not asked to change would be caught.
const std::string oddFile = "; settings of the desktop\n"
                            "\n"
                            "[Desktop]\n"
                            "Wallpaper = (None)   \n"
                            "  TileWallpaper=0\n"
                            "[Screen Saver.Polydra]\n"
                            "   Drawing Color   =   65280   ; kept\n"
                            "Style=1\n"
                            "\n"
                            "; between sections\n"
                            "[colors]\n"
                            "Background=0 0 0\n";

TEST_F(ProfileWriteTest, ReplacingAValueChangesOnlyThatValue)
{
    directory.Write("test.ini", oddFile);
    std::string expected = oddFile;
    // The value runs to the end of the line, so "; kept" is part of it and goes too. The blanks
    // before it stay: the line becomes "   Drawing Color   =   255". Section and key are found
    // although their case differs.
    std::string oldValue = "65280   ; kept";
    expected.replace(expected.find(oldValue), oldValue.size(), "255");
    EXPECT_EQ(WriteAndRead("SCREEN SAVER.POLYDRA", "drawing color", "255"), expected);
    EXPECT_EQ(Get("Screen Saver.Polydra", "Drawing Color"), "255");
}

TEST_F(ProfileWriteTest, NewKeyGoesAfterTheLastKeyOfItsSection)
{
    directory.Write("test.ini", oddFile);
    std::string expected = oddFile;
    // 8 is the length of "Style=1\n". The new line thus lands before the blank line and the
    // comment that precede [colors], not at the very end of the section's text.
    expected.insert(expected.find("Style=1\n") + 8, "Password=abc\n");
    EXPECT_EQ(WriteAndRead("Screen Saver.Polydra", "Password", "abc"), expected);
}

TEST_F(ProfileWriteTest, NewSectionIsAppended)
{
    directory.Write("test.ini", oddFile);
    EXPECT_EQ(WriteAndRead("New", "Key", "v"), oddFile + "[New]\nKey=v\n");
}

TEST_F(ProfileWriteTest, NewFileHoldsTheSectionAndKeyAndIsPrivate)
{
    EXPECT_EQ(WriteAndRead("Screen Saver.Polydra", "Password", ""), "[Screen Saver.Polydra]\nPassword=\n");
    EXPECT_EQ(Get("Screen Saver.Polydra", "Password"), "");
    // The password written here is empty, so 0600 comes from the file being new and not from the
    // rule for files that hold a password.
    EXPECT_EQ(Mode(directory.File("test.ini")), 0600u);
    EXPECT_EQ(directory.Listing(), "test.ini\n");
}

TEST_F(ProfileWriteTest, MissingFolderIsCreatedPrivate)
{
    // Both levels are missing, so the write has to create a and b. The object keeps its own path,
    // so directory.Path() still names the outer folder after the variable changes.
    std::filesystem::path nested = directory.Path() / "a" / "b";
    ::setenv("POLYDRA_PROFILE_DIR", nested.c_str(), 1);
    EXPECT_EQ(WritePrivateProfileString("S", "K", "1", "test.ini"), TRUE);
    EXPECT_EQ(Mode(directory.Path() / "a"), 0700u);
    EXPECT_EQ(Mode(nested), 0700u);
    EXPECT_EQ(Mode(nested / "test.ini"), 0600u);
}

TEST_F(ProfileWriteTest, ExistingFileKeepsItsMode)
{
    // Each mode has bits for group or others, which a replacement file left at 0600 would lose.
    for (unsigned mode : { 0644u, 0640u, 0604u }) {
        directory.Write("test.ini", "[S]\nK=0\n");
        ::chmod(directory.File("test.ini").c_str(), mode);
        WriteAndRead("S", "K", "1");
        EXPECT_EQ(Mode(directory.File("test.ini")), mode);
    }
}

// A file that holds a password, whichever write put it there, is for its owner
// alone; an empty password does not count.
TEST_F(ProfileWriteTest, AFileWithAPasswordLosesGroupAndOtherPermissions)
{
    struct Case {
        unsigned mode;
        const char* key;
        const char* value;
        const char* text;
        unsigned expected;
    };
    // The second case shows that an empty password leaves 0664 alone. In the third, the write
    // touches only K, but the PASSWORD already in [Other] still turns 0640 into 0600. The last
    // shows that bits are cleared and not set to a fixed mode: 0700 without group and other bits
    // is still 0700, with the owner's execute bit.
    for (const Case& c : {
             Case { 0644u, "Password", "secret", "[S]\nK=0\n", 0600u },
             Case { 0664u, "Password", "", "[S]\nK=0\n", 0664u },
             Case { 0640u, "K", "1", "[Other]\nPASSWORD = x\n[S]\nK=0\n", 0600u },
             Case { 0700u, "Password", "secret", "", 0700u },
         }) {
        directory.Write("test.ini", c.text);
        ::chmod(directory.File("test.ini").c_str(), c.mode);
        WriteAndRead("S", c.key, c.value);
        EXPECT_EQ(Mode(directory.File("test.ini")), c.expected) << c.text << c.key << "=" << c.value;
    }
}

TEST_F(ProfileWriteTest, AByteOrderMarkIsSkippedWhenReadingAndKeptWhenWriting)
{
    const std::string mark = "\xEF\xBB\xBF";
    directory.Write("test.ini", mark + "[S]\r\nK=1\r\n");
    // The three bytes of the mark stand before the "[", so the header is found only if they are
    // passed over.
    EXPECT_EQ(Get("S", "K"), "1");
    EXPECT_EQ(WriteAndRead("S", "K", "2"), mark + "[S]\r\nK=2\r\n");
    EXPECT_EQ(WriteAndRead("S", "New", "3"), mark + "[S]\r\nK=2\r\nNew=3\r\n");

    // With nothing but the mark in the file, the header follows it directly, without a line break,
    // and the new lines end in a plain "\n".
    directory.Write("test.ini", mark);
    EXPECT_EQ(WriteAndRead("S", "K", "1"), mark + "[S]\nK=1\n");
}

TEST_F(ProfileWriteTest, DuplicatesFirstOneIsReplaced)
{
    const std::string text = "[S]\nK=1\nK=2\n[s]\nK=3\nL=4\n";
    directory.Write("test.ini", text);
    EXPECT_EQ(WriteAndRead("S", "k", "9"), "[S]\nK=9\nK=2\n[s]\nK=3\nL=4\n");
    // L exists only in the second [s], yet a new L goes to the end of the first section, after the
    // duplicate K=2: sections of the same name are not merged. Get then returns 5, so reading uses
    // the first section as well.
    EXPECT_EQ(WriteAndRead("S", "L", "5"), "[S]\nK=9\nK=2\nL=5\n[s]\nK=3\nL=4\n");
    EXPECT_EQ(Get("S", "L"), "5");
}

TEST_F(ProfileWriteTest, CrlfFileGetsCrlfLines)
{
    directory.Write("test.ini", "[S]\r\nA=1\r\n");
    EXPECT_EQ(WriteAndRead("S", "B", "2"), "[S]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(WriteAndRead("T", "C", "3"), "[S]\r\nA=1\r\nB=2\r\n[T]\r\nC=3\r\n");
    EXPECT_EQ(WriteAndRead("S", "A", "x"), "[S]\r\nA=x\r\nB=2\r\n[T]\r\nC=3\r\n");
}

TEST_F(ProfileWriteTest, MissingFinalNewlineStaysMissing)
{
    directory.Write("test.ini", "[S]\nA=1");
    EXPECT_EQ(WriteAndRead("S", "A", "22"), "[S]\nA=22");
    // The line break goes in front of the new line and not behind it, so the file still ends
    // without one.
    EXPECT_EQ(WriteAndRead("S", "B", "3"), "[S]\nA=22\nB=3");
    EXPECT_EQ(WriteAndRead("T", "C", "4"), "[S]\nA=22\nB=3\n[T]\nC=4");
    // The lone "\r" at the end must become one complete "\r\n" before B, not be doubled or stay
    // inside the value of A.
    directory.Write("test.ini", "[S]\r\nA=1\r");
    EXPECT_EQ(WriteAndRead("S", "B", "2"), "[S]\r\nA=1\r\nB=2");
}

TEST_F(ProfileWriteTest, ValueOfAKeyWithoutValueIsPlacedAfterTheEqualsSign)
{
    directory.Write("test.ini", "[S]\nA=\nB =  \n");
    // The value goes behind whatever blanks follow the equals sign: "A=" becomes "A=1", and "B =
    // " becomes "B =  2".
    EXPECT_EQ(WriteAndRead("S", "A", "1"), "[S]\nA=1\nB =  \n");
    EXPECT_EQ(WriteAndRead("S", "B", "2"), "[S]\nA=1\nB =  2\n");
}

TEST_F(ProfileWriteTest, BinaryAndLongLinesSurviveAWriteOfAnotherKey)
{
    const char raw[] = "\0\x01\xff garbage \x80\x81=\xc3(\n";
    // The explicit length is needed because raw starts with a null byte, at which a plain C string
    // would end; the -1 leaves out the literal's own terminator.
    std::string binary(raw, sizeof raw - 1);
    std::string longLine(512 * 1024, 'x');
    std::string text = binary + "no equals sign\n[S]\nLong=" + longLine + "\n" + binary +
                       "[\xfe\xff]\n\xe9=\xe8\r\nTail=1";
    directory.Write("test.ini", text);

    std::string expected = text;
    // New belongs after the second binary line, directly before the next header, and ends in "\n"
    // although one later line ends in "\r\n".
    expected.insert(expected.find("[\xfe\xff]"), "New=v\n");
    EXPECT_EQ(WriteAndRead("S", "New", "v"), expected);
    // The text has no final newline, so its last character is the value of Tail.
    expected.back() = '2';
    EXPECT_EQ(WriteAndRead("\xfe\xff", "Tail", "2"), expected);

    char buffer[16];
    // A value that does not fit is cut: of 16 bytes, 15 hold text and one the terminator, which
    // the returned count leaves out.
    EXPECT_EQ(GetPrivateProfileString("S", "Long", "", buffer, sizeof buffer, "test.ini"), 15);
    EXPECT_EQ(std::string(buffer), std::string(15, 'x'));
}

TEST_F(ProfileWriteTest, TextThatTheFileCannotHoldIsRefused)
{
    const std::string text = "[S]\nK=1\n";
    directory.Write("test.ini", text);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // A line break would split the line, "=" would end the key early, a leading ";" or "[" would
    // turn the key into a comment or header, and "]" would end the section name too soon. Windows
    // takes a null key or value as a request to delete; here it is refused like a null section.
    const Case refused[] = {
        { "S", "K", "two\nlines" }, { "S", "K", "cr\r" },  { "S", "K=", "1" },    { "S", " ", "1" },
        { "S", ";K", "1" },         { "S", "[K]", "1" },   { "S]", "K", "1" },    { "", "K", "1" },
        { "S\n", "K", "1" },        { nullptr, "K", "1" }, { "S", nullptr, "1" }, { "S", "K", nullptr },
    };
    for (const Case& c : refused) {
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "test.ini"), FALSE)
            << (c.section ? c.section : "null") << " / " << (c.key ? c.key : "null");
    }
    EXPECT_EQ(directory.Read("test.ini"), text);
}

TEST_F(ProfileWriteTest, SymbolicLinkIsFollowed)
{
    std::filesystem::create_directory(directory.Path() / "real");
    directory.Write("real/target.ini", "[S]\nK=1\n");
    // The target is relative to the link's own folder. Renaming a new file over test.ini would
    // replace the link and leave the target at K=1, so both are checked.
    std::filesystem::create_symlink("real/target.ini", directory.File("test.ini"));
    WriteAndRead("S", "K", "2");
    EXPECT_TRUE(std::filesystem::is_symlink(directory.File("test.ini")));
    EXPECT_EQ(directory.Read("real/target.ini"), "[S]\nK=2\n");
}

}  // namespace
