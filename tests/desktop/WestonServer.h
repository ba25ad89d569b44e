#pragma once
// A Wayland compositor of the test's own: weston with its X11 backend and the
// pixman renderer, shown as one X window on the test's X server (what weston
// composed is what that server's screen shows), with the default desktop
// shell and its panel. Its socket lies in a runtime folder of the test's own.
// Stopped when the object goes.

#include <filesystem>
#include <string>

#include "tests/desktop/ChildProcess.h"

namespace desktop {

class WestonServer {
public:
    static bool Installed() { return OnPath("weston"); }

    WestonServer() = default;
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // Starts weston on the X display with `outputs` outputs of that size
    // (an X window each, all at the screen's top-left), its socket in
    // `runtimeFolder` (made, private to the user); waits until it listens.
    // An empty text when it does, else why not.
    std::string Start(const std::string& xDisplay, const std::filesystem::path& runtimeFolder, int width, int height,
                      int outputs = 1);
    // Ends weston, as a compositor that crashes or is closed would go.
    void Stop();
    // WAYLAND_DISPLAY and XDG_RUNTIME_DIR for its clients.
    const std::string& Socket() const { return socket_; }
    std::string RuntimeFolder() const { return runtimeFolder_.string(); }

private:
    ChildProcess weston_;
    std::filesystem::path runtimeFolder_;
    std::string socket_ = "polydra-test";
};

}  // namespace desktop
