// The guardian of a protected saver, with small savers of the test's own in
// place of the real one: each run of the saver is a child process that does
// what its run number says.

#include "platform/sdl/LockGuardian.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// What one run of the saver does before it ends.
enum class Run {
    ExitZero,            // the right password
    ExitOne,             // refuses to lock (another program holds the keyboard)
    LockThenExitOne,     // locked, then its X connection was killed
    LockThenKill,        // locked, then kill -9
    KillBeforeLocking,   // kill -9 while it still starts
    LockThenTerminated,  // locked, then the session's SIGTERM ends it by the default action
    LockThenSessionEnd,  // locked, then the session ends the guardian with SIGTERM
};

// Counts the runs in a file, since each one is a process of its own.
class RunLog {
public:
    RunLog() : path_(std::filesystem::temp_directory_path() / ("polydra-guardian-" + std::to_string(getpid())))
    {
        std::filesystem::remove(path_);
    }
    ~RunLog() { std::filesystem::remove(path_); }
    // The number of this run, from 0.
    std::size_t Next() const
    {
        std::size_t runs = Count();
        std::ofstream(path_, std::ios::app) << 'r';
        return runs;
    }
    std::size_t Count() const
    {
        std::error_code missing;
        std::uintmax_t size = std::filesystem::file_size(path_, missing);
        return missing ? 0 : static_cast<std::size_t>(size);
    }

private:
    std::filesystem::path path_;
};

int Perform(Run run, int lockedFd)
{
    switch (run) {
    case Run::ExitZero: return 0;
    case Run::ExitOne: return 1;
    case Run::LockThenExitOne: ReportLocked(lockedFd); return 1;
    case Run::LockThenKill:
        ReportLocked(lockedFd);
        raise(SIGKILL);
        return 99;
    case Run::KillBeforeLocking: raise(SIGKILL); return 99;
    case Run::LockThenTerminated:
        ReportLocked(lockedFd);
        raise(SIGTERM);
        return 99;
    case Run::LockThenSessionEnd:
        ReportLocked(lockedFd);
        kill(getppid(), SIGTERM);  // the guardian passes it on: the default action ends this run
        pause();
        return 99;
    }
    return 99;
}

struct GuardedCase {
    const char* name;
    std::vector<Run> runs;  // what each run does; the last one again for any further run
    int status;             // the guardian's
    std::size_t runCount;   // how many times the saver was started
};

void PrintTo(const GuardedCase& c, std::ostream* out)
{
    *out << c.name;
}

class Guardian : public ::testing::TestWithParam<GuardedCase> {};

TEST_P(Guardian, StartsTheSaverAgainOnlyWhenItDiedLocked)
{
    const GuardedCase& c = GetParam();
    RunLog log;
    int status = RunGuarded("polydra", [&](int lockedFd) {
        std::size_t run = log.Next();
        return Perform(c.runs[std::min(run, c.runs.size() - 1)], lockedFd);
    });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(log.Count(), c.runCount);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, Guardian,
    ::testing::Values(
        GuardedCase { "RightPassword", { Run::ExitZero }, 0, 1 },
        GuardedCase { "RefusedToLock", { Run::ExitOne }, 1, 1 },
        GuardedCase { "ConnectionKilledThenRightPassword", { Run::LockThenExitOne, Run::ExitZero }, 0, 2 },
        GuardedCase { "KilledTwiceThenRightPassword", { Run::LockThenKill, Run::LockThenKill, Run::ExitZero }, 0, 3 },
        GuardedCase { "KilledThenRefusedToLock", { Run::LockThenKill, Run::ExitOne }, 1, 2 },
        GuardedCase { "AlwaysKilledBeforeLocking", { Run::KillBeforeLocking }, 128 + SIGKILL, 5 },
        GuardedCase { "EndedBySigterm", { Run::LockThenTerminated }, 0, 1 },
        GuardedCase { "SessionEndedTheGuardian", { Run::LockThenSessionEnd }, 0, 1 }),
    [](const auto& run) { return std::string(run.param.name); });

// The guardian's signal handlers are its own while it runs.
TEST(GuardianSignals, AreRestoredWhenItEnds)
{
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    RunGuarded("polydra", [](int) { return 0; });
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace platform
