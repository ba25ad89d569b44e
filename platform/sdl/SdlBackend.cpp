#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/sdl/DisplayLayout.h"
#include "platform/sdl/HostWindow.h"
#include "platform/sdl/SdlEventTranslation.h"
#include "platform/sdl/WaylandConnection.h"
#include "platform/sdl/X11ErrorExit.h"

namespace platform {
namespace {

bool IsOnX11()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "x11";
}

// Set before SDL starts; the user's environment still overrides them.
void SetHints()
{
    // The program is a screen saver: it must not keep the system's from starting.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing is the program's business: the last window closing is not the end.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that brings a window forward is a click in it too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The platform draws every caption itself: no decorations drawn on the
    // client's side around its windows on Wayland (libdecor).
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
}

// Set once SDL's video runs, for the driver it chose. SDL reads the hint when
// it makes a window's surface.
void SetDriverHints()
{
    // On X11 window surfaces stay in memory and go to the server in
    // software. Elsewhere SDL is left to choose: its Wayland driver has no
    // surface in memory (SdlWindow puts the pixels to the compositor itself).
    if (IsOnX11()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The video drivers for the displays that the environment names, unless the
// user chose drivers. Without this SDL would end with its offscreen driver,
// and the program would run on no screen at all. On a Wayland session the
// compositor comes first and X (XWayland) only when it cannot be reached: a
// program under XWayland can neither cover the outputs nor keep the focus.
// A host window is an X window: only X will do.
std::string ChooseDrivers(bool hosted)
{
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (chosen != nullptr && *chosen != '\0') return {};
    bool x11 = Variable("DISPLAY") != nullptr;
    if (hosted) {
        if (!x11) return "DISPLAY is not set, and the window to draw in is an X window";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return {};
    }
    // A Wayland display is found in XDG_RUNTIME_DIR unless its name is a path.
    const char* wayland = Variable("WAYLAND_DISPLAY");
    std::string drivers;
    if (wayland != nullptr && (wayland[0] == '/' || Variable("XDG_RUNTIME_DIR"))) drivers = "wayland";
    if (x11) drivers += drivers.empty() ? "x11" : ",x11";
    if (drivers.empty()) {
        return wayland != nullptr ? "WAYLAND_DISPLAY is set but XDG_RUNTIME_DIR is not"
                                  : "DISPLAY and WAYLAND_DISPLAY are not set";
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return {};
}

// SDL's reason, and the display it was asked for.
std::string OpenFailure()
{
    std::string reason = SDL_GetError();
    if (const char* display = Variable("DISPLAY")) reason += std::string(" (DISPLAY=") + display + ")";
    return reason;
}

std::vector<Rect> DisplayBounds()
{
    std::vector<Rect> displays;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds {};
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            displays.push_back(Rect::FromSize(bounds.x, bounds.y, bounds.w, bounds.h));
    }
    return displays;
}

// The text input that SDL reported for the key press just taken, if it comes next.
bool TakeTypedText(SDL_Event& text)
{
    if (SDL_PeepEvents(&text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || text.type != SDL_TEXTINPUT) {
        return false;
    }
    return SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1;
}

// What the user does with keyboard and mouse.
bool IsUserInput(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: return true;
    default: return false;
    }
}

std::string HexId(unsigned long id)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

int TimeoutUntil(std::uint64_t deadline, std::uint64_t now)
{
    return static_cast<int>(std::min<std::uint64_t>(deadline - now, INT_MAX));
}

}  // namespace

SdlBackend::VideoSession::~VideoSession()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlOptions& options, std::string& error)
{
    SetHints();
    error = ChooseDrivers(options.hostWindow.has_value());
    if (!error.empty()) return nullptr;
    FilterStaleWakeupErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = OpenFailure();
        SDL_Quit();
        return nullptr;
    }
    SetDriverHints();
    ReportWindowSystemEvents();
    std::vector<Rect> displays = DisplayBounds();
    std::unique_ptr<SdlWindow> host;
    if (displays.empty()) {
        error = std::string("no display found: ") + SDL_GetError();
    } else if (options.hostWindow && !(host = SdlWindow::Host(*options.hostWindow, options.scale))) {
        error = "cannot draw in X window " + HexId(*options.hostWindow) + ": " + SDL_GetError();
    }
    if (!error.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return nullptr;
    }
    // In a host window the screen is that window.
    if (host) displays = { host->ScreenRect() };
    auto backend = std::unique_ptr<SdlBackend>(
        new SdlBackend(LayoutFromBounds(displays, options.scale), std::move(host), options));
    backend->displays_ = std::move(displays);
    return backend;
}

SdlBackend::SdlBackend(const DisplayLayout& layout, std::unique_ptr<SdlWindow> host, const SdlOptions& options)
    : layout_(layout), hosted_(host != nullptr), presenter_(layout, std::move(host)), onX11_(IsOnX11())
{
    // On X the server can draw the pixels that the saver sets one by one.
    PointLog::KeepPoints(onX11_);
    if (options.lock && onX11_ && !hosted_) lock_ = std::make_unique<X11ScreenLock>(*options.lock);
}

SdlBackend::~SdlBackend()
{
    PointLog::KeepPoints(false);
}

TimeOfDay SdlBackend::LocalTime()
{
    return LocalTimeOfDay();
}

// The program that owns the host window owns the pointer over it.
void SdlBackend::SetPointerVisible(bool visible)
{
    if (!hosted_) pointer_.SetVisible(visible);
}

void SdlBackend::SetPointerImage(const CursorImage& image)
{
    if (!hosted_) pointer_.SetImage(ScaledCursor(image, layout_.scale));
}

void SdlBackend::Present(const PresentFrame& frame)
{
    presenter_.Present(frame);
    if (lock_) lock_->Hold(presenter_.SaverWindow());
}

std::optional<InputEvent> SdlBackend::PollEvent()
{
    // One saver at a time: this one leaves with 0, having shown nothing.
    if (presenter_.AnotherSaverRuns()) {
        InputEvent stop;
        stop.kind = InputEvent::Kind::Terminate;
        return stop;
    }
    if (std::optional<InputEvent> stop = StopWhenLockFailed()) return stop;
    if (std::optional<InputEvent> close = NextCloseForQuit()) return close;
    std::uint64_t now = NowMs();
    if (pumpedAtMs_ != now) {
        SDL_PumpEvents();
        pumpedAtMs_ = now;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (std::optional<InputEvent> input = Translate(event)) return input;
    }
    return std::nullopt;
}

// Sleeps in SDL until an event comes or the deadline passes; events that mean
// nothing to the platform do not end the wait.
std::optional<InputEvent> SdlBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    presenter_.RestoreStacking();
    if (std::optional<InputEvent> stop = StopWhenCloseRefused()) return stop;
    for (;;) {
        if (std::optional<InputEvent> input = PollEvent()) return input;
        std::uint64_t now = NowMs();
        if (deadlineMs && now >= *deadlineMs) return std::nullopt;
        int timeout = deadlineMs ? TimeoutUntil(*deadlineMs, now) : -1;
        if (X11EventWait* x11 = X11Wait()) {
            // Nothing came: nothing for SDL to read until the next millisecond.
            if (x11->Wait(timeout))
                pumpedAtMs_.reset();
            else
                pumpedAtMs_ = NowMs();
            continue;
        }
        SDL_Event event;
        int waited = SDL_WaitEventTimeout(&event, timeout);
        pumpedAtMs_ = NowMs();
        if (waited == 1) {
            if (std::optional<InputEvent> input = Translate(event)) return input;
        }
    }
}

// Made once there is a window to ask SDL for its connection.
X11EventWait* SdlBackend::X11Wait()
{
    if (!x11Wait_ && onX11_) {
        x11Wait_ = X11EventWait::Create(presenter_.AnyWindow(), &signals_);
        if (!hosted_) displayWatch_ = X11DisplayWatch::Create(presenter_.AnyWindow());
    }
    return x11Wait_.get();
}

// The saver covers the displays as they are now, and later windows are
// placed on them; a change that leaves them as they were reports nothing.
std::optional<InputEvent> SdlBackend::FollowDisplays(const SDL_Event& windowSystemEvent)
{
    if (!displayWatch_ || !displayWatch_->IsChange(windowSystemEvent)) return std::nullopt;
    std::vector<Rect> displays = displayWatch_->Displays();
    if (displays.empty() || displays == displays_) return std::nullopt;
    displays_ = std::move(displays);
    layout_ = LayoutFromBounds(displays_, layout_.scale);
    presenter_.SetLayout(layout_);
    InputEvent changed;
    changed.kind = InputEvent::Kind::DisplaysChanged;
    return changed;
}

// Keys, buttons and moves while the saver is in a host window are that
// window's owner's business (XScreenSaver ends its hacks itself).
bool SdlBackend::BelongsToHost(const SDL_Event& event) const
{
    return presenter_.ShowsSaverInHost() && IsUserInput(event);
}

std::optional<InputEvent> SdlBackend::Translate(const SDL_Event& event)
{
    if (event.type == SDL_SYSWMEVENT) {
        if (lock_) lock_->Notice(event);
        if (std::optional<InputEvent> changed = FollowDisplays(event)) return changed;
        rootPointer_ = RootPointerOf(event);
        return HostExposureEvent(event, presenter_);
    }
    std::optional<Point> pointerAt;
    if (rootPointer_ && IsTranslationOf(event, *rootPointer_)) pointerAt = layout_.FromSdl(rootPointer_->position);
    if (IsUserInput(event)) rootPointer_.reset();
    if (BelongsToHost(event)) return std::nullopt;
    SDL_Event text;
    bool typed = event.type == SDL_KEYDOWN && TakeTypedText(text);
    if (event.type == SDL_QUIT) {
        if (std::optional<InputEvent> stop = StopWhenCompositorLost()) return stop;
    }
    std::optional<InputEvent> input = TranslateSdlEvent(event, typed ? text.text.text : nullptr, presenter_, pointerAt);
    if (event.type == SDL_QUIT && input && input->kind == InputEvent::Kind::CloseWindow) {
        quitting_ = true;
        closedForQuit_ = input->windowId;
    }
    return input;
}

// The window that came to the top since the last one was closed for the end
// of the session; nothing while the same window stays on top (it may refuse).
std::optional<InputEvent> SdlBackend::NextCloseForQuit()
{
    std::optional<std::uint32_t> top = presenter_.TopmostWindow();
    if (!quitting_ || !top || *top == closedForQuit_) return std::nullopt;
    closedForQuit_ = *top;
    InputEvent close;
    close.kind = InputEvent::Kind::CloseWindow;
    close.windowId = *top;
    return close;
}

// The program waits only once it has handled all input: a window closed for
// the end of the session that is still on top has refused to close.
std::optional<InputEvent> SdlBackend::StopWhenCloseRefused() const
{
    std::optional<std::uint32_t> top = presenter_.TopmostWindow();
    if (!quitting_ || !top || *top != closedForQuit_) return std::nullopt;
    InputEvent stop;
    stop.kind = InputEvent::Kind::Terminate;
    stop.exitCode = 0;
    return stop;
}

// SDL reports a broken Wayland connection as the end of the session; the
// program ends with one line and status 1 instead, as on a lost X connection.
std::optional<InputEvent> SdlBackend::StopWhenCompositorLost() const
{
    std::string failure = WaylandConnectionFailure(presenter_.AnyWindow());
    if (failure.empty()) return std::nullopt;
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, failure.c_str());
    InputEvent stop;
    stop.kind = InputEvent::Kind::Terminate;
    stop.exitCode = 1;
    return stop;
}

// A protected saver that could not lock the screen stops with the lock's status.
std::optional<InputEvent> SdlBackend::StopWhenLockFailed() const
{
    if (!lock_ || !lock_->Failure()) return std::nullopt;
    InputEvent stop;
    stop.kind = InputEvent::Kind::Terminate;
    stop.exitCode = *lock_->Failure();
    return stop;
}

}  // namespace platform
