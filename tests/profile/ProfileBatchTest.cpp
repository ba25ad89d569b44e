// A batch: the writes made between BeginProfileBatch and CommitProfileBatch
// land in the file in one replacement, or not at all.
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

class ProfileBatchTest : public ::testing::Test {
protected:
    // Every test starts from the same text, which the failure tests later compare byte for byte.
    void SetUp() override { directory.Write("test.ini", original); }

    // The five writes of a save; the fourth is made to fail when asked.
    void WriteFive(bool failTheFourth)
    {
        EXPECT_EQ(WritePrivateProfileString("S", "A", "1", "test.ini"), TRUE);
        EXPECT_EQ(WritePrivateProfileString("S", "B", "2", "test.ini"), TRUE);
        EXPECT_EQ(WritePrivateProfileString("S", "C", "3", "test.ini"), TRUE);
        EXPECT_EQ(directory.Read("test.ini"), original) << "nothing reaches the file before the commit";
        // A value with a line break is refused at once, while the write after it still returns
        // TRUE. The batch therefore has to remember the failure until the commit.
        EXPECT_EQ(WritePrivateProfileString("S", "D", failTheFourth ? "line\nbreak" : "4", "test.ini"),
                  failTheFourth ? FALSE : TRUE);
        EXPECT_EQ(WritePrivateProfileString("S", "E", "5", "test.ini"), TRUE);
    }

    // A and E exist while B, C and D do not, so one batch covers both replaced and added keys. The
    // comment and the CRLF line ends show whether the rest of the file is kept.
    const std::string original = "; kept\r\n[S]\r\nA=0\r\nE=0\r\n";
    TemporaryProfileDirectory directory;
};

TEST_F(ProfileBatchTest, TheWritesLandTogetherInTheirOrder)
{
    ASSERT_EQ(BeginProfileBatch("test.ini"), TRUE);
    WriteFive(false);
    EXPECT_EQ(CommitProfileBatch("test.ini"), TRUE);
    // A and E change where they stand; B, C and D follow the section's last key in the order they
    // were written, with the file's CRLF ends.
    EXPECT_EQ(directory.Read("test.ini"), "; kept\r\n[S]\r\nA=1\r\nE=5\r\nB=2\r\nC=3\r\nD=4\r\n");
    EXPECT_EQ(directory.Listing(), "test.ini\n");
}

TEST_F(ProfileBatchTest, AFailedWriteLeavesTheFileByteForByte)
{
    ASSERT_EQ(BeginProfileBatch("test.ini"), TRUE);
    WriteFive(true);
    EXPECT_EQ(CommitProfileBatch("test.ini"), FALSE);
    // The commit reports the fourth write's error, although the fifth write succeeded after it.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(directory.Read("test.ini"), original);

    // With no batch open, a commit has nothing to end and fails.
    EXPECT_EQ(CommitProfileBatch("test.ini"), FALSE) << "the commit ended the batch";
    EXPECT_EQ(WritePrivateProfileString("S", "A", "7", "test.ini"), TRUE);
    EXPECT_EQ(directory.Read("test.ini"), "; kept\r\n[S]\r\nA=7\r\nE=0\r\n") << "writes go straight to the file again";
}

TEST_F(ProfileBatchTest, AFailedCommitLeavesTheFileByteForByte)
{
    ::chmod(directory.File("test.ini").c_str(), 0400);
    ASSERT_EQ(BeginProfileBatch("test.ini"), TRUE);
    // The writes succeed even though the file is read-only, since they are only collected; the
    // refusal comes with the commit.
    WriteFive(false);
    EXPECT_EQ(CommitProfileBatch("test.ini"), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_READ_ONLY);
    EXPECT_EQ(directory.Read("test.ini"), original);
    EXPECT_EQ(directory.Listing(), "test.ini\n");
}

TEST_F(ProfileBatchTest, ABatchHoldsOnlyItsOwnFile)
{
    ASSERT_EQ(BeginProfileBatch("test.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("S", "K", "1", "other.ini"), TRUE);
    // Read before the commit, so the write to the other file was not held back. A new file gets LF
    // line ends.
    EXPECT_EQ(directory.Read("other.ini"), "[S]\nK=1\n");
    EXPECT_EQ(CommitProfileBatch("test.ini"), TRUE);
    EXPECT_EQ(directory.Read("test.ini"), original) << "an empty batch rewrites the same text";
    // A name that leads out of the folder is refused when the batch begins.
    EXPECT_EQ(BeginProfileBatch("../test.ini"), FALSE);
}

}  // namespace
