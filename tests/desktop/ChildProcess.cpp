/*
 * Starts a program with posix_spawnp and follows it by polling waitpid. Start builds the argument
 * and environment arrays and the redirections, and leaves a process id behind. Running asks
 * without blocking and, through Reap, stores the exit status, which the system hands out just
 * once. WaitForExit, Signal and the destructor ask Running first, so an id already collected is
 * not waited for or signalled again.
 */
#include "tests/desktop/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktop {
namespace {

// This process's own environment, split at the first '=', so that "A=b=c" gives A the value "b=c".
// Removals come before additions: a name in both lists ends up set.
std::vector<std::string> Environment(const ChildOptions& options)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        std::size_t equals = text.find('=');
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const std::string& name : options.unsetEnvironment) variables.erase(name);
    for (const auto& [name, value] : options.setEnvironment) variables[name] = value;
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers lead into `texts`, which must outlive them unchanged. The null at the end marks the
// end of the array for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void Redirect(posix_spawn_file_actions_t& actions, int fd, const std::string& file)
{
    const char* path = file.empty() ? "/dev/null" : file.c_str();
    posix_spawn_file_actions_addopen(&actions, fd, path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

}  // namespace

ChildProcess::~ChildProcess()
{
    if (Running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        // Collecting the status after the kill keeps the child from staying behind as a zombie.
        waitpid(pid_, &status, 0);
    }
}

std::string ChildProcess::Start(const ChildOptions& options)
{
    if (options.arguments.empty()) return "no program given";
    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = Environment(options);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    Redirect(actions, 1, options.outputFile);
    Redirect(actions, 2, options.errorFile);
    int failure = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        // The id is unspecified after a failed spawn; -1 makes Running answer false, which also
        // stops Signal and the destructor.
        pid_ = -1;
        return "cannot start " + options.arguments[0] + ": " + std::strerror(failure);
    }
    exitStatus_.reset();
    return {};
}

void ChildProcess::Reap(int status)
{
    // A child ended by SIGKILL (9) gives 137.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ChildProcess::Running()
{
    if (pid_ < 0 || exitStatus_) return false;
    int status = 0;
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) Reap(status);
    // waitpid with WNOHANG answers 0 while the child still runs.
    return done == 0;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    // Running is asked before the clock, so a child that has ended is reported even with a limit
    // of zero. One that never started gives nullopt at once.
    while (Running()) {
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exitStatus_;
}

void ChildProcess::Signal(int signal)
{
    if (Running()) kill(pid_, signal);
}

std::optional<int> RunToEnd(const ChildOptions& options, std::chrono::milliseconds limit)
{
    ChildProcess child;
    if (!child.Start(options).empty()) return std::nullopt;
    return child.WaitForExit(limit);
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry in PATH means the current folder.
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

// A file that cannot be opened reads as an empty text.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace desktop
