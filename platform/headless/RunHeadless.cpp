#include "platform/headless/RunHeadless.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/headless/EnvironmentOverride.h"
#include "platform/headless/GdiLogFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessOptions.h"
#include "platform/headless/StateReport.h"
#include "platform/headless/TemporaryDirectory.h"
#include "platform/system/Platform.h"
#include "platform/win/WinTypes.h"

namespace platform {
namespace {

std::string JoinArguments(const std::vector<std::string>& args)
{
    std::string joined;
    for (const std::string& arg : args) {
        if (!joined.empty()) joined += ' ';
        joined += arg;
    }
    return joined;
}

int Refuse(std::ostream& err, const std::string& message)
{
    err << "headless: " << message << std::endl;
    return 2;
}

// Everything the program runs with; the files are open and the folder exists.
struct RunInputs {
    const HeadlessOptions& options;
    std::istream& script;
    std::ostream& out;
    std::ostream& err;
    std::string profileDir;
};

int RunProgram(const RunInputs& inputs, ProgramMain program)
{
    EnvironmentOverride profile("POLYDRA_PROFILE_DIR", inputs.profileDir);
    HeadlessBackend backend(inputs.options.setup, inputs.script, inputs.out, inputs.err);
    backend.SetStateReporter(WriteWindowState);

    StartPlatform(backend);
    std::string commandLine = JoinArguments(inputs.options.programArgs);
    SetProgramStartup(commandLine, SW_SHOWNORMAL);
    int exitCode = program(commandLine.c_str());
    std::optional<int> termination = TerminationExitCode();
    StopPlatform();
    return termination.value_or(exitCode);
}

// The folder the profile files go to: the one given, or a new temporary one.
std::optional<std::string> ProfileFolder(const HeadlessOptions& options, std::optional<TemporaryDirectory>& temporary,
                                         std::string& error)
{
    if (options.profileDir) {
        std::error_code failure;
        if (!std::filesystem::is_directory(*options.profileDir, failure)) {
            error = "--profile-dir: '" + *options.profileDir + "' is not a folder";
            return std::nullopt;
        }
        return std::filesystem::absolute(*options.profileDir, failure).string();
    }
    temporary.emplace();
    if (temporary->Path().empty()) {
        error = temporary->Error();
        return std::nullopt;
    }
    return temporary->Path();
}

}  // namespace

int RunHeadless(const std::vector<std::string>& args, ProgramMain program, std::istream& script, std::ostream& out,
                std::ostream& err)
{
    ParsedOptions parsed = ParseHeadlessOptions(args);
    if (!parsed.error.empty()) {
        err << "headless: " << parsed.error << '\n' << headlessUsage << std::flush;
        return 2;
    }
    const HeadlessOptions& options = parsed.options;

    std::ifstream scriptFile;
    if (options.scriptFile) {
        scriptFile.open(*options.scriptFile);
        if (!scriptFile) return Refuse(err, "--script: cannot open '" + *options.scriptFile + "'");
    }

    std::optional<TemporaryDirectory> temporary;
    std::string error;
    std::optional<std::string> profileDir = ProfileFolder(options, temporary, error);
    if (!profileDir) return Refuse(err, error);

    GdiLogFile gdiLog;  // closed after the platform has stopped
    if (options.gdiLogFile) {
        error = gdiLog.Open(*options.gdiLogFile);
        if (!error.empty()) return Refuse(err, "--gdi-log: cannot open '" + *options.gdiLogFile + "': " + error);
    }

    RunInputs inputs { options, options.scriptFile ? scriptFile : script, out, err, *profileDir };
    int status = RunProgram(inputs, program);
    if (options.gdiLogFile) {
        error = gdiLog.Close();
        if (!error.empty()) return Refuse(err, "--gdi-log: cannot write '" + *options.gdiLogFile + "': " + error);
    }
    return status;
}

int RunHeadless(const std::vector<std::string>& args, ProgramMain program, const std::string& script,
                std::ostream& out, std::ostream& err)
{
    std::istringstream input(script);
    return RunHeadless(args, program, input, out, err);
}

int RunHeadless(int argc, char** argv, ProgramMain program)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunHeadless(args, program, std::cin, std::cout, std::cerr);
}

}  // namespace platform
