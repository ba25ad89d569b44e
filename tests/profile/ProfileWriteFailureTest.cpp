/*
 * Makes WritePrivateProfileString fail through permission bits, a file-size limit and paths of the
 * wrong kind, then checks its result and what is left on disk. The fixture puts a known test.ini
 * into a fresh folder before each test. A test that changes permissions or the limit undoes this
 * before the final checks.
 */
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A write that fails must return FALSE, keep the old file byte for byte and leave no
// temporary file behind.
class ProfileWriteFailureTest : public ::testing::Test {
protected:
    void SetUp() override { directory.Write("test.ini", oldText); }

    static bool WriteLongValue()
    {
        return WritePrivateProfileString("S", "K", std::string(4096, 'v').c_str(), "test.ini") == TRUE;
    }

    // Call this once permissions are back: Read returns an empty string for a file it cannot open,
    // which would look like lost text.
    void ExpectTheOldFileAlone()
    {
        EXPECT_EQ(directory.Read("test.ini"), oldText);
        EXPECT_EQ(directory.Listing(), "test.ini\n");
    }

    const std::string oldText = "; old\n[S]\nK=old\nOther=1\n";
    TemporaryProfileDirectory directory;
};

TEST_F(ProfileWriteFailureTest, ReadOnlyFolder)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root; the file-size limit variant covers this";
    }
    ::chmod(directory.Path().c_str(), 0500);
    // Mode 0500 lets the old file be read but no entry be created. EXPECT, unlike ASSERT, goes on
    // to the chmod that reopens the folder.
    EXPECT_FALSE(WriteLongValue());
    ::chmod(directory.Path().c_str(), 0700);
    ExpectTheOldFileAlone();
}

TEST_F(ProfileWriteFailureTest, UnreadableFileIsNotReplaced)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root from reading";
    }
    ::chmod(directory.File("test.ini").c_str(), 0200);
    EXPECT_FALSE(WriteLongValue());
    ::chmod(directory.File("test.ini").c_str(), 0600);
    ExpectTheOldFileAlone();
}

// A file made read-only stays as it is, also for root, who could rename over it.
TEST_F(ProfileWriteFailureTest, ReadOnlyFileIsNotReplaced)
{
    ::chmod(directory.File("test.ini").c_str(), 0444);
    EXPECT_FALSE(WriteLongValue());
    ::chmod(directory.File("test.ini").c_str(), 0600);
    ExpectTheOldFileAlone();
}

// The process's file-size limit makes the temporary file's write fail, for root as well.
TEST_F(ProfileWriteFailureTest, DiskFullWhileWriting)
{
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, the oversized write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The 4096-byte value cannot fit in 1024 bytes. Only the soft limit drops, so an unprivileged
    // process may raise it again.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept in a variable so that the limit, which covers the whole process, is lifted before gtest
    // reports anything.
    bool written = WriteLongValue();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    ExpectTheOldFileAlone();
}

TEST_F(ProfileWriteFailureTest, FileNameTakenByAFolder)
{
    std::filesystem::create_directory(directory.File("dir.ini"));
    EXPECT_EQ(WritePrivateProfileString("S", "K", "1", "dir.ini"), FALSE);
    EXPECT_TRUE(std::filesystem::is_directory(directory.File("dir.ini")));
    EXPECT_TRUE(std::filesystem::is_empty(directory.File("dir.ini")));
    EXPECT_EQ(directory.Listing(), "dir.ini\ntest.ini\n");
}

TEST_F(ProfileWriteFailureTest, FolderPathBlockedByAFile)
{
    ::setenv("POLYDRA_PROFILE_DIR", directory.File("test.ini").c_str(), 1);
    // The profile folder is now a regular file, so nothing can be created below it.
    EXPECT_EQ(WritePrivateProfileString("S", "K", "1", "test.ini"), FALSE);
    EXPECT_EQ(directory.Read("test.ini"), oldText);
}

}  // namespace
