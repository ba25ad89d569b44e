#pragma once
// A program run by a test: its environment adjusted, its standard output and
// error caught in files, waited for with a time limit, killed at the end if
// it still runs.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct ChildOptions {
    std::vector<std::string> arguments;  // arguments[0]: the program, looked up in PATH without a slash
    std::map<std::string, std::string> setEnvironment;
    std::vector<std::string> unsetEnvironment;
    std::string outputFile;  // standard output; empty: /dev/null
    std::string errorFile;   // standard error; empty: /dev/null
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // An empty text when it started, else why not.
    std::string Start(const ChildOptions& options);

    // The exit status once it has ended (128 + N after signal N); nullopt
    // when it still runs after `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    bool Running();
    void Signal(int signal);
    pid_t Id() const { return pid_; }

private:
    void Reap(int status);

    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

// Runs a program to its end; nullopt when it has not ended within `limit` (it is killed).
std::optional<int> RunToEnd(const ChildOptions& options, std::chrono::milliseconds limit);

// Whether an executable of that name is on the PATH.
bool OnPath(const std::string& program);

std::string ReadFile(const std::string& path);

}  // namespace desktop
