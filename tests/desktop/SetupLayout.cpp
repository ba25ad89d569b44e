/*
 * Runs the headless program on a one-line script, then scans its text report for the dialog's
 * corner and, after it, the control's rectangle, whose centre is returned relative to that corner.
 */
#include "tests/desktop/SetupLayout.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/desktop/ChildProcess.h"

namespace desktop {

using namespace std::chrono_literals;

std::optional<Offset> SetupControlCentre(int controlId, const std::filesystem::path& folder)
{
    std::filesystem::path script = folder / "layout.script";
    {
        // The temporary stream closes at the semicolon, so the script is complete on disk before
        // the child starts.
        std::ofstream(script) << "state\n";
    }
    ChildOptions options;
    options.arguments = {
        POLYDRA_HEADLESS_PROGRAM, "--screen", "1024x768", "--profile-dir", folder.string(), "--script",
        script.string(),          "--",       "/c"
    };
    options.outputFile = (folder / "layout.txt").string();
    RunToEnd(options, 10s);  // status 3: the script ends with the dialog still open

    static const std::regex dialog(R"(^window "#32770" (-?\d+),(-?\d+),-?\d+,-?\d+ "Polydra Setup")");
    // The space after the id keeps 1 from matching 107.
    const std::regex control("^  control " + std::to_string(controlId) + R"( \S+ (-?\d+),(-?\d+),(-?\d+),(-?\d+) )");
    std::istringstream report(ReadFile(options.outputFile));
    std::optional<Offset> corner;
    std::string line;
    std::smatch match;
    while (std::getline(report, line)) {
        if (std::regex_search(line, match, dialog)) corner = Offset { std::stoi(match[1]), std::stoi(match[2]) };
        if (corner && std::regex_search(line, match, control)) {
            // With edges 140,200,180,220 and the corner at 100,100, the centre 160,210 gives the
            // offset 60,110.
            int centreX = (std::stoi(match[1]) + std::stoi(match[3])) / 2;
            int centreY = (std::stoi(match[2]) + std::stoi(match[4])) / 2;
            return Offset { centreX - corner->x, centreY - corner->y };
        }
    }
    // The report had no such dialog, or no such control after it.
    return std::nullopt;
}

}  // namespace desktop
