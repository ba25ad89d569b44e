#pragma once
// The lock of a protected saver on X11. SDL holds the keyboard and the
// pointer only while its window has the focus, and lets both go whenever the
// focus moves; a lock must hold them whatever the focus does. So the lock
// takes them itself, on the saver's window, on SDL's own connection (the
// events still reach SDL), and keeps the window's focus and crossing events
// from SDL, which would give the grabs up: the window stops asking for them,
// and those that come all the same (XSendEvent reaches a window's creator
// whatever it asked for) are dropped as Xlib reads them. It also keeps the
// saver on top and mapped, and covers every other X screen of the display
// with a black window of its own.
//
// When it cannot have both grabs within a few seconds (another program holds
// one), it takes its windows off the screen, says so in one line and asks
// the program to stop with status 1: a saver that looks locked without
// holding the keyboard would be worse than none.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

struct SDL_SysWMmsg;

namespace platform {

class SdlWindow;
struct X11Window;

struct ScreenLockRequest {
    std::string programName;  // in front of the messages on standard error
    int lockedFd = -1;        // where to report once locked (the guardian's socket); -1: none
};

class X11ScreenLock {
public:
    explicit X11ScreenLock(const ScreenLockRequest& request);
    ~X11ScreenLock();
    X11ScreenLock(const X11ScreenLock&) = delete;
    X11ScreenLock& operator=(const X11ScreenLock&) = delete;

    // After every present, with the saver's window (nullptr: none yet). A
    // window seen for the first time is locked: the grabs are taken, retried
    // for up to 5 seconds. The place it stands for is where the lock keeps
    // it. Nothing happens off X11.
    void Hold(const SdlWindow* saver);
    // Every event that SDL read from the X server: the lock raises the
    // saver when it is covered and maps it again when it is unmapped.
    void Notice(const SDL_Event& windowSystemEvent);
    // The exit status the program must stop with once the lock failed.
    std::optional<int> Failure() const { return failure_; }

private:
    struct Screens;

    void Adopt(const X11Window& x11);
    bool TakeGrabs();
    bool Answer(const SDL_SysWMmsg& message);
    void Fail(const std::string& reason);

    ScreenLockRequest request_;
    std::unique_ptr<Screens> x_;
    const SdlWindow* held_ = nullptr;
    std::optional<int> failure_;
};

}  // namespace platform
