#pragma once
// Runs the whole program through the headless runner, in process, with a
// settings file of the test's choosing, and reads back its GDI log.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/PasswordScrambler.h"
#include "shell/ProgramModule.h"
#include "tests/profile/TemporaryProfileDirectory.h"
#include "tests/support/HeadlessScript.h"

// A password as the settings file stores it.
inline std::string Scrambled(const std::string& password)
{
    char buffer[passwordBufferSize] = {};
    password.copy(buffer, passwordBufferSize - 1);
    ScramblePassword(buffer, buffer);
    return buffer;
}

class ProgramRun {
public:
    void WriteSettings(const std::string& keys)
    {
        std::ofstream file(profile.File("CONTROL.INI").string(), std::ios::binary | std::ios::trunc);
        file << "[Screen Saver.Polydra]\n" << keys;
    }

    std::string Settings() const
    {
        std::ifstream file(profile.File("CONTROL.INI").string(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Runs the program with the script; returns the runner's exit status.
    int Run(const std::string& script, const std::vector<std::string>& programArgs = {},
            const std::vector<std::string>& options = {})
    {
        std::vector<std::string> args { "--profile-dir", profile.Path().string(), "--gdi-log", LogPath() };
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("--");
        args.insert(args.end(), programArgs.begin(), programArgs.end());
        out.str("");
        err.str("");
        return testsupport::RunHeadlessScript(args, &PolydraModuleMain, script, out, err);
    }

    std::vector<std::string> LogLines() const
    {
        std::ifstream file(LogPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    std::string LogPath() const { return profile.File("gdi.log").string(); }

    TemporaryProfileDirectory profile;
    std::ostringstream out;
    std::ostringstream err;
};
