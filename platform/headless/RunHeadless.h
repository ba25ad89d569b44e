#pragma once
// The headless runner: runs a program on the headless backend, driven by a
// script, with the command line `[OPTIONS] [-- PROGRAM-ARGS...]` (see
// docs/headless.md). It returns the program's own exit code once the program
// has ended by itself, 3 when the script ended first (the program is then
// stopped), and 2 for a bad option or script line. It can run any number of
// times in one process. Beside it, what a run sets up around the program: the
// options, a temporary profile folder, the profile variable.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"

namespace platform {

using ProgramMain = int (*)(const char* commandLine);

// As main() gets them: argv[0] is the runner's name. The script comes from
// standard input unless --script names a file.
int RunHeadless(int argc, char** argv, ProgramMain program);

// The same in-process: args are the arguments after the runner's name;
// `script` stands in for standard input, `out` for standard output (`state`
// reports) and `err` for standard error (messages).
int RunHeadless(const std::vector<std::string>& args, ProgramMain program, std::istream& script, std::ostream& out,
                std::ostream& err);

// The runner's command line. HeadlessSetup is what the backend needs; the
// rest belongs to the runner.
struct HeadlessOptions {
    HeadlessSetup setup;
    std::optional<std::string> profileDir;  // --profile-dir DIR; nullopt: a temporary folder
    std::optional<std::string> scriptFile;  // --script FILE; nullopt: the default input
    std::optional<std::string> gdiLogFile;  // --gdi-log FILE
    std::vector<std::string> programArgs;   // everything after "--"
};

struct ParsedOptions {
    HeadlessOptions options;
    std::string error;  // not empty: the command line is bad, and this says why
};

// Parses the arguments after the runner's own name. Options take their value
// as the next argument or after '=' ("--screen 800x600", "--screen=800x600").
ParsedOptions ParseHeadlessOptions(std::span<const std::string> args);

// One line on each option, for messages about a bad command line.
extern const char* const headlessUsage;

// Sets an environment variable while the object lives and puts its old value
// (or its absence) back afterwards.
class EnvironmentOverride {
public:
    EnvironmentOverride(std::string name, const std::string& value);
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// A new empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Empty when the folder could not be made; Error() says why.
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

}  // namespace platform
