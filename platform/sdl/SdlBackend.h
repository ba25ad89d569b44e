#pragma once
// The SDL2 display backend: real windows on the user's display, drawn in
// software. The screen measures come from SDL's displays, presents go to
// SdlPresenter, input comes from SDL's event queue, and the clock is SDL's.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/DisplayBackend.h"
#include "platform/sdl/SdlPointer.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {

class SdlBackend final : public DisplayBackend {
public:
    // Starts SDL's video on the display that the environment names (DISPLAY,
    // then WAYLAND_DISPLAY; SDL_VIDEODRIVER, when set, chooses instead);
    // nullptr, with the reason in `error`, when there is no display to open.
    // One backend at a time: it owns SDL until it is destroyed.
    static std::unique_ptr<SdlBackend> Open(std::string& error);
    ~SdlBackend() override;

    DisplayInfo Display() const override { return display_; }
    std::uint64_t NowMs() override { return SDL_GetTicks64(); }
    TimeOfDay LocalTime() override;
    void Present(const PresentFrame& frame) override { presenter_.Present(frame); }
    std::optional<InputEvent> PollEvent() override;
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void SetPointerVisible(bool visible) override { pointer_.SetVisible(visible); }
    void SetPointerImage(const CursorImage& image) override { pointer_.SetImage(image); }
    Point PointerPosition() override { return pointer_.Position(); }

    // The SDL window that shows a platform window (0: none), for tests.
    Uint32 SdlWindowOf(std::uint32_t platformWindowId) const { return presenter_.SdlWindowOf(platformWindowId); }

private:
    // Ends SDL after everything made with it has gone: the first member.
    struct VideoSession {
        VideoSession() = default;
        ~VideoSession();
        VideoSession(const VideoSession&) = delete;
        VideoSession& operator=(const VideoSession&) = delete;
    };

    explicit SdlBackend(const DisplayInfo& display);
    std::optional<InputEvent> Translate(const SDL_Event& event);
    std::optional<InputEvent> NextCloseForQuit();
    std::optional<InputEvent> StopWhenCloseRefused() const;

    VideoSession session_;
    DisplayInfo display_;
    SdlPresenter presenter_;
    SdlPointer pointer_;
    // After the end of the session (SIGINT, SIGTERM) every window that comes
    // to the top is closed in turn, modal dialogs first, until the program
    // ends; a window that refuses to close (a protected saver) stops it.
    bool quitting_ = false;
    std::uint32_t closedForQuit_ = 0;
};

}  // namespace platform
