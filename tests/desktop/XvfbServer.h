#pragma once
// A virtual X server of the test's own: Xvfb on a display number that it
// picks itself among the free ones, stopped when the object goes.

#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"

namespace desktop {

class XvfbServer {
public:
    static bool Installed() { return OnPath("Xvfb"); }

    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts a 24-bit screen of that size, and `moreScreens` ("WxH") after
    // it as screens 1, 2, ...; waits until it answers. An empty text when
    // it does, else why not.
    std::string Start(int width, int height, const std::vector<std::string>& moreScreens = {});
    // ":N"
    const std::string& Display() const { return display_; }

private:
    ChildProcess server_;
    std::string display_;
};

}  // namespace desktop
