// What may stand in a settings file's place, put there by an editor, another program or
// another user: each reads as no file, without blocking or filling the memory, and a write
// to it fails with the reason and leaves it as it was.
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"
#include "tests/support/SmallTmpfs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string Get(const char* key)
{
    char buffer[64];
    GetPrivateProfileString("S", key, "<default>", buffer, sizeof buffer, "test.ini");
    return buffer;
}

// A file of exactly size bytes that holds "[S]\nK=1\n" at its start.
std::string FileOfSize(std::size_t size)
{
    std::string text = "[S]\nK=1\n";
    text.resize(size, 'x');
    return text;
}

TEST(ProfileSpecialFileTest, WhatIsNoRegularFileReadsAsNoneAndIsNotWritten)
{
    struct Case {
        const char* what;
        std::function<void(const TemporaryProfileDirectory&)> make;
        DWORD writeError;
    };
    const std::filesystem::path file = "test.ini";
    for (const Case& c : {
             Case { "a FIFO", [](const auto& d) { ::mkfifo(d.File("test.ini").c_str(), 0600); }, ERROR_BAD_FILE_TYPE },
             Case { "a link to /dev/zero",
                    [](const auto& d) { std::filesystem::create_symlink("/dev/zero", d.File("test.ini")); },
                    ERROR_BAD_FILE_TYPE },
             Case { "a folder", [](const auto& d) { std::filesystem::create_directory(d.File("test.ini")); },
                    ERROR_BAD_FILE_TYPE },
             Case { "a file one byte over 1 MiB",
                    [](const auto& d) { d.Write("test.ini", FileOfSize(1024 * 1024 + 1)); }, ERROR_FILE_TOO_LARGE },
             Case { "a link to nothing",
                    [](const auto& d) { std::filesystem::create_symlink("gone.ini", d.File("test.ini")); },
                    ERROR_CANT_RESOLVE_FILENAME },
         }) {
        TemporaryProfileDirectory directory;
        c.make(directory);
        std::string before = directory.Listing();
        EXPECT_EQ(Get("K"), "<default>") << c.what;
        EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "test.ini"), FALSE) << c.what;
        EXPECT_EQ(GetLastError(), c.writeError) << c.what;
        EXPECT_EQ(directory.Listing(), before) << c.what << ": nothing made, nothing left";
    }
}

TEST(ProfileSpecialFileTest, AFileOfExactly1MiBIsStillASettingsFile)
{
    TemporaryProfileDirectory directory;
    directory.Write("test.ini", FileOfSize(1024 * 1024));
    EXPECT_EQ(Get("K"), "1");
}

TEST(ProfileSpecialFileTest, FullDiskLeavesTheOldFile)
{
    SmallTmpfs disk(64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    TemporaryProfileDirectory directory;
    ::setenv("POLYDRA_PROFILE_DIR", disk.Path().c_str(), 1);
    const std::string old = "[S]\nK=1\n" + std::string(40 * 1024, ';') + "\n";
    std::ofstream(disk.Path() / "test.ini", std::ios::binary) << old;

    EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "test.ini"), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    std::ifstream in(disk.Path() / "test.ini", std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.Path()), {}), 1) << "no temporary file left";
}

TEST(ProfileSpecialFileTest, EachFailureNamesItsReason)
{
    struct Case {
        const char* what;
        std::function<void(const TemporaryProfileDirectory&)> make;
        DWORD error;
    };
    for (const Case& c : {
             Case { "a read-only file",
                    [](const auto& d) {
                        d.Write("test.ini", "[S]\nK=1\n");
                        ::chmod(d.File("test.ini").c_str(), 0444);
                    },
                    ERROR_FILE_READ_ONLY },
             Case { "a file where the folder should be",
                    [](const auto& d) {
                        d.Write("blocker", "");
                        ::setenv("POLYDRA_PROFILE_DIR", d.File("blocker").c_str(), 1);
                    },
                    ERROR_PATH_NOT_FOUND },
         }) {
        TemporaryProfileDirectory directory;
        c.make(directory);
        EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "test.ini"), FALSE) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    TemporaryProfileDirectory directory;
    EXPECT_EQ(WritePrivateProfileString("S", "K=", "2", "test.ini"), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "../test.ini"), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

// The reads at a start share one read of a file that has not changed for a while (a tenth of
// a second, far above the file times' granularity); a change made afterwards, in place, to
// the same size and with the modification time put back, is still seen.
TEST(ProfileSpecialFileTest, AFileChangedInPlaceIsReadAgain)
{
    TemporaryProfileDirectory directory;
    directory.Write("test.ini", "[S]\nK=1\n");
    struct stat written {};
    ::stat(directory.File("test.ini").c_str(), &written);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // lets the file settle
    EXPECT_EQ(Get("K"), "1");
    EXPECT_EQ(Get("K"), "1");
    {
        std::fstream inPlace(directory.File("test.ini"), std::ios::in | std::ios::out | std::ios::binary);
        inPlace.seekp(6);
        inPlace.put('2');
    }
    timespec times[2] = { written.st_atim, written.st_mtim };
    ::utimensat(AT_FDCWD, directory.File("test.ini").c_str(), times, 0);
    EXPECT_EQ(Get("K"), "2");
}

}  // namespace
