/*
 * Runs weston as a child process on a given X display and reports when its clients can connect.
 * Start prepares the runtime folder, launches the child with its log in that folder, then polls
 * for the socket file. The socket's presence is the sign of success; a child that has exited or a
 * 20 second limit ends the wait with the log's text as the reason. Stop also serves as the
 * destructor's work.
 */
#include "tests/desktop/WestonServer.h"

#include <signal.h>
#include <sys/stat.h>

#include <thread>

namespace desktop {

using namespace std::chrono_literals;

WestonServer::~WestonServer()
{
    Stop();
}

void WestonServer::Stop()
{
    weston_.Signal(SIGTERM);
    weston_.WaitForExit(5000ms);
}

std::string WestonServer::Start(const std::string& xDisplay, const std::filesystem::path& runtimeFolder, int width,
                                int height, int outputs)
{
    runtimeFolder_ = runtimeFolder;
    std::error_code error;
    std::filesystem::create_directories(runtimeFolder_, error);
    // The runtime folder must be open to its user alone, and create_directories leaves the mode to
    // the umask, so chmod sets it.
    if (error || chmod(runtimeFolder_.c_str(), 0700) != 0) return "cannot make " + runtimeFolder_.string();
    ChildOptions options;
    options.arguments = { "weston",
                          "--backend=x11-backend.so",
                          "--use-pixman",
                          "--no-config",
                          "--idle-time=0",
                          "--width=" + std::to_string(width),
                          "--height=" + std::to_string(height),
                          "--output-count=" + std::to_string(outputs),
                          "--socket=" + socket_ };
    options.setEnvironment = { { "DISPLAY", xDisplay }, { "XDG_RUNTIME_DIR", runtimeFolder_.string() } };
    options.unsetEnvironment = { "WAYLAND_DISPLAY", "WAYLAND_SOCKET" };
    // The log lies beside the socket, and the failure text below is read back from it.
    options.errorFile = (runtimeFolder_ / "weston.log").string();
    if (std::string failure = weston_.Start(options); !failure.empty()) return failure;
    std::filesystem::path socket = runtimeFolder_ / socket_;
    auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(socket)) return {};
        // A weston that has already exited will make no socket, so the rest of the 20 seconds is
        // not waited out.
        if (!weston_.Running()) break;
        std::this_thread::sleep_for(20ms);
    }
    return "weston did not start: " + ReadFile((runtimeFolder_ / "weston.log").string());
}

}  // namespace desktop
