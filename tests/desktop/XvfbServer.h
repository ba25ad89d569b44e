#pragma once
// A virtual X server of the test's own: Xvfb on a display number that it
// picks itself among the free ones, stopped when the object goes.

#include <string>

#include "tests/desktop/ChildProcess.h"

namespace desktop {

class XvfbServer {
public:
    static bool Installed() { return OnPath("Xvfb"); }

    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts a 24-bit screen of that size and waits until it answers; an
    // empty text when it does, else why not.
    std::string Start(int width, int height);
    // ":N"
    const std::string& Display() const { return display_; }

private:
    ChildProcess server_;
    std::string display_;
};

}  // namespace desktop
