/*
 * Prepares a private folder and settings for a saver under test, starts the saver there and
 * watches it. The one folder serves as runtime folder, profile folder and place of the error
 * output, so MakePrivateFolder and WriteSaverSettings come before StartSaver. WaitUntil and
 * ChildrenOf then let a test follow what the running processes do.
 */
#include "tests/wayland/WaylandTestSupport.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "settings/PasswordScrambler.h"

namespace waylandtest {

std::filesystem::path MakePrivateFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "polydra-wayland-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place; on failure the caller gets an empty
    // path.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    chmod(pattern.c_str(), 0700);
    return pattern;
}

void WriteSaverSettings(const std::filesystem::path& folder, bool passwordProtected)
{
    char scrambled[passwordBufferSize] = "secret";
    ScramblePassword(scrambled, scrambled);
    std::ofstream file(folder / "CONTROL.INI", std::ios::binary);
    // 16711935 is 0xFF00FF, the magenta whose pixels the session-lock tests count.
    file << "[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=1\n"
         << "PWProtected=" << (passwordProtected ? "1" : "0") << "\nPassword=" << scrambled << "\n";
}

std::string ErrorFile(const std::filesystem::path& folder)
{
    return (folder / "stderr.txt").string();
}

std::unique_ptr<desktop::ChildProcess> StartSaver(const std::filesystem::path& folder, const std::string& socket,
                                                  const std::map<std::string, std::string>& environment,
                                                  const std::vector<std::string>& arguments)
{
    desktop::ChildOptions options;
    options.arguments = { POLYDRA_PROGRAM };
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.setEnvironment = { { "WAYLAND_DISPLAY", socket },
                               { "XDG_RUNTIME_DIR", folder.string() },
                               { "POLYDRA_PROFILE_DIR", folder.string() } };
    options.unsetEnvironment = { "DISPLAY", "SDL_VIDEODRIVER", "XSCREENSAVER_WINDOW" };
    for (const auto& [name, value] : environment) {
        options.setEnvironment[name] = value;
        // A name the caller sets must leave the unset list, or it would stand in both:
        // SDL_VIDEODRIVER=x11 is such a case.
        std::erase(options.unsetEnvironment, name);
    }
    options.errorFile = ErrorFile(folder);
    auto child = std::make_unique<desktop::ChildProcess>();
    // A failed start is recorded without stopping here, so the caller still gets a non-null child.
    EXPECT_EQ(child->Start(options), "");
    return child;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Tested before the deadline, so even a limit of zero checks once.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

std::vector<pid_t> ChildrenOf(pid_t parent)
{
    // The kernel lists children per thread: these are the main thread's own.
    std::istringstream text(
        desktop::ReadFile("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children"));
    std::vector<pid_t> children;
    for (pid_t child = 0; text >> child;) children.push_back(child);
    return children;
}

}  // namespace waylandtest
