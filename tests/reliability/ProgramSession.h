#pragma once
// One run of the whole program through the headless runner, in process, with
// a settings file of the test's choosing and a script written step by step
// while the program runs (SteppedScript).

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/RunHeadless.h"
#include "shell/ProgramModule.h"
#include "tests/profile/TemporaryProfileDirectory.h"
#include "tests/reliability/SteppedScript.h"

namespace reliability {

inline constexpr int programEnded = 0;
inline constexpr int scriptEndedFirst = 3;

class ProgramSession {
public:
    ProgramSession() = default;
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;
    ~ProgramSession()
    {
        if (!gdiLog_.empty()) std::filesystem::remove(gdiLog_);
    }

    // From the next run on, the runs write a GDI log (outside the profile
    // folder, writable by anyone, so that a run as another user can write it).
    void LogGdi()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "polydra-gdi-XXXXXX").string();
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) return;
        ::fchmod(fd, 0666);
        ::close(fd);
        gdiLog_ = pattern;
    }

    // The GDI log of the last run.
    std::string GdiLog() const
    {
        std::ifstream in(gdiLog_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteSettings(const std::string& keys) { profile.Write("CONTROL.INI", "[Screen Saver.Polydra]\n" + keys); }
    std::string Settings() const { return profile.Read("CONTROL.INI"); }

    // Runs the program until it ends or `next` ends the script; returns the
    // runner's exit status.
    int Run(SteppedScript::NextLine next, const std::vector<std::string>& programArgs = {})
    {
        SteppedScript script(std::move(next));
        current_ = &script;
        std::istream input(&script);
        std::vector<std::string> args { "--profile-dir", profile.Path().string() };
        if (!gdiLog_.empty()) args.insert(args.end(), { "--gdi-log", gdiLog_ });
        args.push_back("--");
        args.insert(args.end(), programArgs.begin(), programArgs.end());
        out.str("");
        err.str("");
        int status = platform::RunHeadless(args, &PolydraModuleMain, input, out, err);
        linesGiven = script.LinesGiven();
        current_ = nullptr;
        return status;
    }

    // During a run: the lines the runner has taken so far.
    long LinesSoFar() const { return current_ ? current_->LinesGiven() : linesGiven; }

    // Runs a fixed list of lines.
    int RunLines(const std::vector<std::string>& lines, const std::vector<std::string>& programArgs = {})
    {
        std::size_t next = 0;
        return Run(
            [&]() -> std::optional<std::string> {
                if (next == lines.size()) return std::nullopt;
                return lines[next++];
            },
            programArgs);
    }

    TemporaryProfileDirectory profile;
    std::ostringstream out;
    std::ostringstream err;
    long linesGiven = 0;

private:
    SteppedScript* current_ = nullptr;
    std::string gdiLog_;
};

}  // namespace reliability
