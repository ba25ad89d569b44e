/*
 * Settles which X window, if one was named, the saver draws in, and follows the damage done to it
 * later. HostWindowFrom reads the request and leaves an id, an error or neither; CheckHostWindow
 * then asks the server about the id on a short-lived connection, before SDL has one. Once SDL has
 * wrapped the window, WatchHostExposure widens the event mask on SDL's own connection, and
 * HostExposureEvent turns the Expose events that come through it into platform events.
 */
#include "platform/sdl/HostWindow.h"

#include <charconv>
#include <cstdint>

#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/X11Window.h"

namespace platform {
namespace {

constexpr std::string_view windowIdOption = "-window-id";

// Set by the handler that stands while CheckHostWindow asks the server.
bool errorSeen = false;

int NoteError(Display*, XErrorEvent*)
{
    errorSeen = true;
    return 0;
}

HostWindowRequest Parsed(std::string_view text, std::string_view source)
{
    HostWindowRequest request;
    request.window = ParseWindowId(text);
    request.source = source;
    request.text = text;
    if (!request.window) request.error = std::string(source) + " is not an X window id: \"" + std::string(text) + "\"";
    return request;
}

}  // namespace

HostWindowRequest HostWindowFrom(std::span<const std::string_view> arguments, const char* environmentValue)
{
    // The first -window-id settles the matter: an unreadable id after it becomes an error, and the
    // environment is not tried.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != windowIdOption) continue;
        if (i + 1 == arguments.size()) return { std::nullopt, "-window-id needs an X window id", {}, {} };
        return Parsed(arguments[i + 1], windowIdOption);
    }
    if (environmentValue != nullptr && *environmentValue != '\0')
        return Parsed(environmentValue, "XSCREENSAVER_WINDOW");
    return {};
}

std::optional<unsigned long> ParseWindowId(std::string_view text)
{
    int base = 10;
    // A bare "0x" keeps base 10 and fails at the x; "0x1A" loses its prefix and gives 26.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t id = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, id, base);
    // from_chars takes no plus sign or leading blank and may stop early, so "12ab" is refused by
    // stop != end. 4294967295 passes, 4294967296 does not.
    if (text.empty() || failure != std::errc {} || stop != end || id == 0 || id > UINT32_MAX) return std::nullopt;
    return static_cast<unsigned long>(id);
}

HostWindowPresence CheckHostWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return HostWindowPresence::Unknown;
    // The handler is the process's: it stands only while this request is answered.
    errorSeen = false;
    XErrorHandler previous = XSetErrorHandler(NoteError);
    XWindowAttributes attributes;
    Status found = XGetWindowAttributes(display, window, &attributes);
    // Errors still under way must reach NoteError before the previous handler returns.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found != 0 && !errorSeen ? HostWindowPresence::Present : HostWindowPresence::Missing;
}

void WatchHostExposure(SDL_Window* host)
{
    std::optional<X11Window> x11 = X11WindowOf(host);
    if (!x11) return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) return;
    // XSelectInput replaces this connection's whole mask for the window, so the events already
    // selected are asked for again along with Expose.
    XSelectInput(x11->display, x11->window, attributes.your_event_mask | ExposureMask);
}

std::optional<Rect> HostExposureOf(const SDL_Event& windowSystemEvent, SDL_Window* host)
{
    const SDL_SysWMmsg* message = windowSystemEvent.syswm.msg;
    if (windowSystemEvent.type != SDL_SYSWMEVENT || message == nullptr || message->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& x = message->msg.x11.event;
    if (x.type != Expose) return std::nullopt;
    std::optional<X11Window> x11 = X11WindowOf(host);
    if (!x11 || x.xexpose.window != x11->window) return std::nullopt;
    return Rect::FromSize(x.xexpose.x, x.xexpose.y, x.xexpose.width, x.xexpose.height);
}

std::optional<InputEvent> HostExposureEvent(const SDL_Event& windowSystemEvent, const SdlPresenter& windows)
{
    if (!windows.ShowsSaverInHost()) return std::nullopt;
    SDL_Window* host = windows.AnyWindow();
    std::optional<Rect> lost = HostExposureOf(windowSystemEvent, host);
    std::optional<MirroredWindow> saver = windows.WindowOf(SDL_GetWindowID(host));
    if (!lost || !saver) return std::nullopt;
    InputEvent exposed;
    exposed.kind = InputEvent::Kind::ExposeWindow;
    exposed.windowId = saver->id;
    // An area at 10,20 in a window whose saver starts at 100,50 is reported at 110,70.
    exposed.area = lost->Offset(saver->origin.x, saver->origin.y);
    return exposed;
}

}  // namespace platform
