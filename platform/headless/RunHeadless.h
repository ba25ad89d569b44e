#pragma once
// The headless runner: runs a program on the headless backend, driven by a
// script, with the command line `[OPTIONS] [-- PROGRAM-ARGS...]` (see
// HeadlessOptions.h and docs/headless.md). It returns the program's own exit
// code once the program has ended by itself, 3 when the script ended first
// (the program is then stopped), and 2 for a bad option or script line.
// It can run any number of times in one process.

#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

using ProgramMain = int (*)(const char* commandLine);

// As main() gets them: argv[0] is the runner's name. The script comes from
// standard input unless --script names a file.
int RunHeadless(int argc, char** argv, ProgramMain program);

// For tests: args are the arguments after the runner's name; `script` stands in
// for standard input, `out` for standard output (`state` reports) and `err`
// for standard error (messages).
int RunHeadless(const std::vector<std::string>& args, ProgramMain program, std::istream& script, std::ostream& out,
                std::ostream& err);
int RunHeadless(const std::vector<std::string>& args, ProgramMain program, const std::string& script,
                std::ostream& out, std::ostream& err);

}  // namespace platform
