#pragma once
// The headless runner in-process with its script given as text: the runner
// that polydra-headless runs, with a string in place of standard input.

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/RunHeadless.h"

namespace testsupport {

inline int RunHeadlessScript(const std::vector<std::string>& args, platform::ProgramMain program,
                             const std::string& script, std::ostream& out, std::ostream& err)
{
    std::istringstream input(script);
    return platform::RunHeadless(args, program, input, out, err);
}

}  // namespace testsupport
