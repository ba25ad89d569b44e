#pragma once
// A virtual X server of the test's own: Xvfb on a display number that it
// picks itself among the free ones, stopped when the object goes. Where the
// test changes the screen's size (RandR), Xtigervnc stands in for Xvfb,
// which cannot.

#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"

namespace desktop {

class XvfbServer {
public:
    static bool Installed() { return OnPath("Xvfb"); }
    static bool ResizableInstalled() { return OnPath("Xtigervnc"); }

    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts a 24-bit screen of that size, and `moreScreens` ("WxH") after
    // it as screens 1, 2, ...; waits until it answers. An empty text when
    // it does, else why not.
    std::string Start(int width, int height, const std::vector<std::string>& moreScreens = {});
    // The same with Xtigervnc, whose screen `xrandr -s` resizes; it takes no
    // VNC viewers.
    std::string StartResizable(int width, int height);
    // ":N"
    const std::string& Display() const { return display_; }

private:
    std::string Launch(std::vector<std::string> arguments, const std::string& name);

    ChildProcess server_;
    std::string display_;
};

}  // namespace desktop
