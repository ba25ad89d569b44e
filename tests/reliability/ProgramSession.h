#pragma once
// One run of the whole program through the headless runner, in process, with
// a settings file of the test's choosing and a script written step by step
// while the program runs (SteppedScript).

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/RunHeadless.h"
#include "shell/ProgramEntry.h"
#include "tests/profile/TemporaryProfileDirectory.h"
#include "tests/reliability/SteppedScript.h"

namespace reliability {

inline constexpr int programEnded = 0;
inline constexpr int scriptEndedFirst = 3;

class ProgramSession {
public:
    void WriteSettings(const std::string& keys) { profile.Write("CONTROL.INI", "[Screen Saver.Polydra]\n" + keys); }
    std::string Settings() const { return profile.Read("CONTROL.INI"); }

    // Runs the program until it ends or `next` ends the script; returns the
    // runner's exit status.
    int Run(SteppedScript::NextLine next, const std::vector<std::string>& programArgs = {})
    {
        SteppedScript script(std::move(next));
        std::istream input(&script);
        std::vector<std::string> args { "--profile-dir", profile.Path().string(), "--" };
        args.insert(args.end(), programArgs.begin(), programArgs.end());
        out.str("");
        err.str("");
        int status = platform::RunHeadless(args, &PolydraMain, input, out, err);
        linesGiven = script.LinesGiven();
        return status;
    }

    // Runs a fixed list of lines.
    int RunLines(const std::vector<std::string>& lines, const std::vector<std::string>& programArgs = {})
    {
        std::size_t next = 0;
        return Run([&]() -> std::optional<std::string> {
            if (next == lines.size()) return std::nullopt;
            return lines[next++];
        }, programArgs);
    }

    TemporaryProfileDirectory profile;
    std::ostringstream out;
    std::ostringstream err;
    long linesGiven = 0;
};

}  // namespace reliability
