#include "platform/sdl/X11ScreenLock.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/sdl/LockGuardian.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/X11Window.h"

// For XESetWireToEvent, last: it defines macros min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace platform {
namespace {

constexpr Uint32 grabRetryMs = 5000;
constexpr Uint32 grabPauseMs = 50;

// SDL lets both grabs go whenever it hears that the focus moved or that the
// pointer came into its window: those events must not reach it.
constexpr long grabReleasingEvents = FocusChangeMask | EnterWindowMask | LeaveWindowMask;

bool ReleasesGrabs(int eventType)
{
    return eventType == FocusIn || eventType == FocusOut || eventType == EnterNotify || eventType == LeaveNotify;
}

// What the saver's window must hear about itself: its visibility and its
// structure, and none of the events that make SDL release the grabs.
void WatchSaverWindow(Display* display, Window window)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, window, &attributes);
    long mask = (attributes.your_event_mask & ~grabReleasingEvents) | VisibilityChangeMask | StructureNotifyMask;
    XSelectInput(display, window, mask);
}

// Windows that are mapped, moved or restacked on that screen.
void WatchRoot(Display* display, Window root)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, root, &attributes);
    XSelectInput(display, root, attributes.your_event_mask | SubstructureNotifyMask);
}

// The saver's window once it is locked, for the filter below.
Window lockedWindow = 0;

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
WireToEvent previousConverters[LASTEvent] = {};

// Converts an event as it comes from the server, as Xlib would, and keeps
// those that make SDL give the grabs up out of the queue: the window no
// longer asks for them, but XSendEvent from another program reaches the
// window's creator, SDL, all the same.
Bool DropGrabReleasing(Display* display, XEvent* event, xEvent* wire)
{
    WireToEvent convert = previousConverters[wire->u.u.type & 0x7f];
    Bool keep = convert != nullptr && convert(display, event, wire);
    return keep && !(lockedWindow != 0 && event->xany.window == lockedWindow && ReleasesGrabs(event->type));
}

void FilterGrabReleasingEvents(Display* display)
{
    for (int type : { FocusIn, FocusOut, EnterNotify, LeaveNotify }) {
        WireToEvent previous = XESetWireToEvent(display, type, &DropGrabReleasing);
        if (previous != &DropGrabReleasing) previousConverters[type] = previous;
    }
}

// Such events that the server sent before the window stopped hearing of
// them; SDL has not read them yet.
void DropGrabReleasingEvents(Display* display, Window window)
{
    XEvent event;
    while (XCheckWindowEvent(display, window, grabReleasingEvents, &event)) {}
}

Window MakeCover(Display* display, int screen)
{
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.event_mask = VisibilityChangeMask | StructureNotifyMask;
    Window cover = XCreateWindow(display, RootWindow(display, screen), 0, 0,
                                 static_cast<unsigned>(DisplayWidth(display, screen)),
                                 static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, cover, "ScreenSaver");
    XMapRaised(display, cover);
    return cover;
}

const char* WhyNotGrabbed(int status)
{
    switch (status) {
    case AlreadyGrabbed: return "another program holds it";
    case GrabFrozen: return "another program has frozen it";
    case GrabNotViewable: return "the saver's window is not shown";
    default: return "the X server refused";
    }
}

}  // namespace

// The saver's window and the covers of the other screens, each with the root it stands on.
struct X11ScreenLock::Screens {
    Display* display = nullptr;
    Window saver = 0;
    Rect place;                                      // where the saver's window must be, on its root
    std::vector<std::pair<Window, Window>> windows;  // (root, our window on it), the saver's first

    bool IsOurs(Window window) const
    {
        for (const auto& [root, ours] : windows) {
            if (ours == window) return true;
        }
        return false;
    }
    // Our window on that root; 0 when it is no root of ours.
    Window OnRoot(Window window) const
    {
        for (const auto& [root, ours] : windows) {
            if (root == window) return ours;
        }
        return 0;
    }
    Window RootOf(Window window) const
    {
        for (const auto& [root, ours] : windows) {
            if (ours == window) return root;
        }
        return 0;
    }

    Window ParentOf(Window window) const
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children != nullptr) XFree(children);
        return parent;
    }

    // The saver's window moved or resized by another program goes back.
    bool PutBackInPlace(const XConfigureEvent& changed) const
    {
        if (changed.window != saver || changed.event != saver) return false;
        if (changed.x == place.left && changed.y == place.top && changed.width == place.Width() &&
            changed.height == place.Height()) {
            return false;
        }
        XMoveResizeWindow(display, saver, place.left, place.top, static_cast<unsigned>(place.Width()),
                          static_cast<unsigned>(place.Height()));
        return true;
    }

    // Another window came, moved or was restacked on a screen of ours.
    bool RaiseOver(Window root, Window other) const
    {
        Window ours = OnRoot(root);
        if (ours == 0 || IsOurs(other)) return false;
        XRaiseWindow(display, ours);
        return true;
    }

    // A window of ours put into another program's window goes back where it
    // was. The server may tell of it on the window or on its old parent, or
    // on both: the window's parent decides.
    bool PutBackOnRoot(const XReparentEvent& moved) const
    {
        if (!IsOurs(moved.window) || OnRoot(moved.parent) != 0 || OnRoot(ParentOf(moved.window)) != 0) return false;
        Point at = moved.window == saver ? Point { place.left, place.top } : Point {};
        XReparentWindow(display, moved.window, RootOf(moved.window), at.x, at.y);
        XMapRaised(display, moved.window);
        XRaiseWindow(display, moved.window);
        return true;
    }
};

X11ScreenLock::X11ScreenLock(const ScreenLockRequest& request) : request_(request) {}

X11ScreenLock::~X11ScreenLock()
{
    lockedWindow = 0;
    if (!x_) return;
    for (std::size_t i = 1; i < x_->windows.size(); ++i) XDestroyWindow(x_->display, x_->windows[i].second);
    XFlush(x_->display);
}

void X11ScreenLock::Hold(const SdlWindow* saver)
{
    if (saver == nullptr || failure_) return;
    if (saver == held_) {
        x_->place = saver->ScreenRect();  // moved or resized by the program itself
        return;
    }
    std::optional<X11Window> x11 = X11WindowOf(saver->Native());
    if (!x11) return;
    held_ = saver;
    Adopt(*x11);
    x_->place = saver->ScreenRect();
    // SDL must not hear of focus or crossing, from now on or from before.
    WatchSaverWindow(x11->display, x11->window);
    lockedWindow = x11->window;
    FilterGrabReleasingEvents(x11->display);
    XSync(x11->display, False);
    DropGrabReleasingEvents(x11->display, x11->window);
    if (TakeGrabs()) ReportLocked(request_.lockedFd);
}

// Notes the saver's window; the first time, covers the other screens and
// watches every screen's windows.
void X11ScreenLock::Adopt(const X11Window& x11)
{
    bool first = !x_;
    if (first) x_ = std::make_unique<Screens>();
    Display* display = x11.display;
    x_->display = display;
    x_->saver = x11.window;
    XWindowAttributes attributes {};
    XGetWindowAttributes(display, x11.window, &attributes);
    if (!first) {
        x_->windows.front() = { attributes.root, x11.window };
        return;
    }
    x_->windows.emplace_back(attributes.root, x11.window);
    int saverScreen = XScreenNumberOfScreen(attributes.screen);
    for (int screen = 0; screen < ScreenCount(display); ++screen) {
        if (screen != saverScreen) x_->windows.emplace_back(RootWindow(display, screen), MakeCover(display, screen));
    }
    for (const auto& [root, ours] : x_->windows) WatchRoot(display, root);
}

// Both grabs on the saver's window, not tied to the focus; retried while
// another program holds one.
bool X11ScreenLock::TakeGrabs()
{
    Display* display = x_->display;
    constexpr unsigned pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    Uint64 deadline = SDL_GetTicks64() + grabRetryMs;
    int keyboard = GrabNotViewable;
    int pointer = GrabNotViewable;
    for (;;) {
        keyboard = XGrabKeyboard(display, x_->saver, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (keyboard == GrabSuccess) {
            pointer = XGrabPointer(display, x_->saver, False, pointerEvents, GrabModeAsync, GrabModeAsync, None, None,
                                   CurrentTime);
            if (pointer == GrabSuccess) return true;
        }
        if (SDL_GetTicks64() >= deadline) break;
        SDL_Delay(grabPauseMs);
    }
    if (keyboard != GrabSuccess) {
        Fail(std::string("cannot grab the keyboard: ") + WhyNotGrabbed(keyboard));
    } else {
        XUngrabKeyboard(display, CurrentTime);
        Fail(std::string("cannot grab the pointer: ") + WhyNotGrabbed(pointer));
    }
    return false;
}

// Takes every window of the lock off the screen.
void X11ScreenLock::Fail(const std::string& reason)
{
    WriteErrorLine(request_.programName, reason + "; the screen is not locked");
    for (const auto& [root, ours] : x_->windows) XUnmapWindow(x_->display, ours);
    XFlush(x_->display);
    failure_ = 1;
}

void X11ScreenLock::Notice(const SDL_Event& windowSystemEvent)
{
    const SDL_SysWMmsg* message = windowSystemEvent.syswm.msg;
    if (!x_ || failure_ || message == nullptr || message->subsystem != SDL_SYSWM_X11) return;
    const XEvent& event = message->msg.x11.event;
    // Should one come all the same, SDL has just let the grabs go: they are taken again.
    if (ReleasesGrabs(event.type) && event.xany.window == x_->saver) {
        TakeGrabs();
        return;
    }
    // What other programs send in the server's name says nothing about the windows.
    if (event.xany.send_event) return;
    if (Answer(*message)) XFlush(x_->display);
}

// True when it asked the server for something.
bool X11ScreenLock::Answer(const SDL_SysWMmsg& message)
{
    const XEvent& event = message.msg.x11.event;
    Display* display = x_->display;
    switch (event.type) {
    case VisibilityNotify:
        if (!x_->IsOurs(event.xvisibility.window) || event.xvisibility.state == VisibilityUnobscured) return false;
        XRaiseWindow(display, event.xvisibility.window);
        return true;
    case UnmapNotify:
        // Heard on the window itself and on its root: answered once.
        if (event.xunmap.event != event.xunmap.window || !x_->IsOurs(event.xunmap.window)) return false;
        XMapRaised(display, event.xunmap.window);
        if (event.xunmap.window == x_->saver) TakeGrabs();  // the grabs went with the window
        return true;
    case MapNotify: return x_->RaiseOver(event.xmap.event, event.xmap.window);
    case ConfigureNotify:
        return x_->PutBackInPlace(event.xconfigure) || x_->RaiseOver(event.xconfigure.event, event.xconfigure.window);
    case CirculateNotify: return x_->RaiseOver(event.xcirculate.event, event.xcirculate.window);
    case ReparentNotify: return x_->PutBackOnRoot(event.xreparent);
    case DestroyNotify:
        if (event.xdestroywindow.event == event.xdestroywindow.window && x_->IsOurs(event.xdestroywindow.window)) {
            WriteErrorLine(request_.programName, "another program destroyed the saver's window");
            _exit(1);
        }
        return false;
    default: return false;
    }
}

}  // namespace platform
