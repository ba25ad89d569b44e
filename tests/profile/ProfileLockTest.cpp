// Two programs writing the same file at once: every change of both survives,
// since each read-change-replace holds the folder's lock.
#include "platform/win/WinApi.h"

#include "tests/profile/TemporaryProfileDirectory.h"
#include "tests/support/SmallTmpfs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int writesEach = 1000;

// Writes its own keys in a child process; the child's status is the number of failed writes
// (at most 255).
pid_t StartWriter(char prefix)
{
    pid_t child = ::fork();
    if (child != 0) return child;
    int failures = 0;
    for (int i = 0; i < writesEach; ++i) {
        std::string key = prefix + std::to_string(i);
        failures += WritePrivateProfileString("S", key.c_str(), std::to_string(i).c_str(), "test.ini") ? 0 : 1;
    }
    ::_exit(failures > 255 ? 255 : failures);
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int FailedWrites(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProfileLockTest, TwoWritersAtOnceLoseNothing)
{
    TemporaryProfileDirectory directory;
    SmallTmpfs disk(8 * 1024 * 1024);  // spares the disk thousands of flushes, where it can be had
    if (disk.Mounted()) ::setenv("POLYDRA_PROFILE_DIR", disk.Path().c_str(), 1);

    ASSERT_EQ(WritePrivateProfileString("Other", "Kept", "yes", "test.ini"), TRUE);
    pid_t first = StartWriter('A');
    pid_t second = StartWriter('B');
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(FailedWrites(first), 0);
    EXPECT_EQ(FailedWrites(second), 0);

    // Each key on a line of its own, as the writers left them.
    std::string text = ReadAll((disk.Mounted() ? disk.Path() : directory.Path()) / "test.ini");
    int missing = 0;
    for (char prefix : { 'A', 'B' }) {
        for (int i = 0; i < writesEach; ++i) {
            std::string line(1, '\n');
            line += prefix + std::to_string(i) + "=" + std::to_string(i) + "\n";
            missing += text.find(line) == std::string::npos ? 1 : 0;
        }
    }
    EXPECT_EQ(missing, 0) << "of " << 2 * writesEach << " keys";
    EXPECT_EQ(text.rfind("[Other]\nKept=yes\n[S]\n", 0), 0u) << "the other section kept";
}

// A program that keeps the lock makes a write give up, after a few seconds, with the file
// untouched; reads do not wait for it.
TEST(ProfileLockTest, AWriterGivesUpOnALockThatIsNeverReleased)
{
    TemporaryProfileDirectory directory;
    directory.Write("test.ini", "[S]\nK=1\n");
    int folder = ::open(directory.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        ::flock(folder, LOCK_EX);
        ::pause();
        ::_exit(0);
    }
    ::close(folder);
    // The holder has the lock once a try of our own fails.
    for (int tries = 0; tries < 5000; ++tries) {
        int probe = ::open(directory.Path().c_str(), O_RDONLY | O_DIRECTORY);
        bool held = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
        ::close(probe);
        if (held) break;
        ::usleep(1000);
    }
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, "test.ini"), 1);
    EXPECT_EQ(WritePrivateProfileString("S", "K", "2", "test.ini"), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(directory.Read("test.ini"), "[S]\nK=1\n");
}

}  // namespace
