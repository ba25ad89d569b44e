#pragma once
// The SDL2 display backend: real windows on the user's display, drawn in
// software. The screen measures come from SDL's displays, presents go to
// SdlPresenter, input comes from SDL's event queue, and the clock is SDL's.
// What the display does by itself is passed on as events too: a window
// manager's moves, another program taking the keyboard, and on X the
// displays changing (RandR), after which the measures are the new ones.
// With a host window (XScreenSaver's) the saver draws in that window, the
// screen measures are its size, and the program that owns it owns the input
// and the pointer: the backend reports no keys, buttons or moves, and leaves
// the pointer as it is.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/DisplayBackend.h"
#include "platform/sdl/DisplayLayout.h"
#include "platform/sdl/SdlEventTranslation.h"
#include "platform/sdl/SdlPointer.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SignalWakeup.h"
#include "platform/sdl/X11DisplayWatch.h"
#include "platform/sdl/X11EventWait.h"
#include "platform/sdl/X11ScreenLock.h"

namespace platform {

struct SdlOptions {
    std::optional<unsigned long> hostWindow;  // the X window to show the saver in
    int scale = 1;                            // SDL pixels across a platform pixel (DisplayScale.h)
    std::optional<ScreenLockRequest> lock;    // a protected saver: lock the screen (X11)
};

class SdlBackend final : public DisplayBackend {
public:
    // Starts SDL's video on the display that the environment names (DISPLAY,
    // then WAYLAND_DISPLAY; SDL_VIDEODRIVER, when set, chooses instead);
    // nullptr, with the reason in `error`, when there is no display to open
    // (or the host window cannot be used). One backend at a time: it owns SDL
    // until it is destroyed.
    static std::unique_ptr<SdlBackend> Open(std::string& error) { return Open(SdlOptions {}, error); }
    static std::unique_ptr<SdlBackend> Open(const SdlOptions& options, std::string& error);
    ~SdlBackend() override;

    DisplayInfo Display() const override { return layout_.display; }
    std::uint64_t NowMs() override { return SDL_GetTicks64(); }
    TimeOfDay LocalTime() override;
    void Present(const PresentFrame& frame) override;
    std::optional<InputEvent> PollEvent() override;
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool visible) override;
    void SetPointerImage(const CursorImage& image) override;
    Point PointerPosition() override { return layout_.FromSdl(pointer_.Position()); }

private:
    // Ends SDL after everything made with it has gone: the first member.
    struct VideoSession {
        VideoSession() = default;
        ~VideoSession();
        VideoSession(const VideoSession&) = delete;
        VideoSession& operator=(const VideoSession&) = delete;
    };

    SdlBackend(const DisplayLayout& layout, std::unique_ptr<SdlWindow> host, const SdlOptions& options);
    std::optional<InputEvent> Translate(const SDL_Event& event);
    bool BelongsToHost(const SDL_Event& event) const;
    std::optional<InputEvent> NextCloseForQuit();
    std::optional<InputEvent> StopWhenCloseRefused() const;
    std::optional<InputEvent> StopWhenLockFailed() const;
    std::optional<InputEvent> StopWhenCompositorLost() const;
    X11EventWait* X11Wait();
    std::optional<InputEvent> FollowDisplays(const SDL_Event& windowSystemEvent);

    VideoSession session_;
    SignalWakeup signals_;  // made after SDL has put its signal handlers in place
    DisplayLayout layout_;
    bool hosted_;
    SdlPresenter presenter_;
    SdlPointer pointer_;
    bool onX11_;
    std::unique_ptr<X11EventWait> x11Wait_;          // where SDL's video is on X11
    std::unique_ptr<X11DisplayWatch> displayWatch_;  // on X11 without a host window
    std::vector<Rect> displays_;                     // as last read, in SDL's coordinates
    std::unique_ptr<X11ScreenLock> lock_;            // for a protected saver on X11
    // After the end of the session (SIGINT, SIGTERM) every window that comes
    // to the top is closed in turn, modal dialogs first, until the program
    // ends; a window that refuses to close (a protected saver) stops it.
    bool quitting_ = false;
    // When SDL last read what the display sent; once a millisecond is enough,
    // the message loop asks several times a tick.
    std::optional<std::uint64_t> pumpedAtMs_;
    std::uint32_t closedForQuit_ = 0;
    // The display's position of the pointer event that comes next.
    std::optional<RootPointer> rootPointer_;
};

}  // namespace platform
