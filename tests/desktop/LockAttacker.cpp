// lock_attacker: a tiny X client that does to a locked saver what ordinary
// programs do, for the screen lock's tests. Writes "ready" on standard
// output once it has done its first step, and runs until SIGTERM.
//
//   lock_attacker hold-keyboard   grabs the keyboard on a window of its own
//                                 and keeps it
//   lock_attacker steal-focus     takes the focus and tries both grabs, over
//                                 and over, and sends the other top-level
//                                 windows made-up focus and crossing events
//                                 (which reach their creators whatever they
//                                 asked for); at the end writes
//                                 "keys K grabs G": the key presses it got
//                                 and the grabs it won
//   lock_attacker map-window      maps a window over the screen's top-left
//                                 quarter, writes its id, and keeps it
//   lock_attacker map-popup       the same with an override-redirect window,
//                                 as a notification or a tooltip is
//   lock_attacker ask-to-close    asks every top-level window named
//                                 "ScreenSaver" to close (WM_DELETE_WINDOW),
//                                 as a window manager's close does

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

volatile sig_atomic_t stopped = 0;

void Stop(int)
{
    stopped = 1;
}

Window MakeWindow(Display* display, bool overrideRedirect, int width, int height)
{
    XSetWindowAttributes attributes {};
    attributes.override_redirect = overrideRedirect ? True : False;
    attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
    attributes.event_mask = KeyPressMask | ButtonPressMask | FocusChangeMask;
    Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, window, "Attacker");
    XMapRaised(display, window);
    XSync(display, False);
    return window;
}

void Ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

int HoldKeyboard(Display* display)
{
    Window window = MakeWindow(display, true, 10, 10);
    while (!stopped &&
           XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
        usleep(10000);
    }
    Ready();
    while (!stopped) pause();
    return 0;
}

// Tells every other top-level window that it lost the focus and the pointer
// and got them back, as if the server said so.
void SendMadeUpEvents(Display* display, Window own)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == own) continue;
        for (int type : { FocusOut, LeaveNotify, FocusIn, EnterNotify }) {
            XEvent event {};
            event.type = type;
            event.xany.window = children[i];
            if (type == FocusIn || type == FocusOut) {
                event.xfocus.mode = NotifyNormal;
                event.xfocus.detail = NotifyNonlinear;
            } else {
                event.xcrossing.root = root;
                event.xcrossing.mode = NotifyNormal;
                event.xcrossing.detail = NotifyNonlinear;
            }
            XSendEvent(display, children[i], False, 0, &event);
        }
    }
    if (children != nullptr) XFree(children);
}

int StealFocus(Display* display)
{
    Window window = MakeWindow(display, false, 100, 100);
    long keys = 0;
    long grabs = 0;
    bool ready = false;
    while (!stopped) {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        SendMadeUpEvents(display, window);
        if (XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess) ++grabs;
        if (XGrabPointer(display, window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime) == GrabSuccess) {
            ++grabs;
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == KeyPress) ++keys;
        }
        if (!ready) {
            Ready();
            ready = true;
        }
        usleep(1000);
    }
    std::printf("keys %ld grabs %ld\n", keys, grabs);
    return 0;
}

int MapWindow(Display* display, bool overrideRedirect)
{
    int width = DisplayWidth(display, DefaultScreen(display)) / 2;
    int height = DisplayHeight(display, DefaultScreen(display)) / 2;
    Window window = MakeWindow(display, overrideRedirect, width, height);
    std::printf("window %lu\n", window);
    Ready();
    while (!stopped) pause();
    return 0;
}

int AskToClose(Display* display)
{
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name != nullptr && std::strcmp(name, "ScreenSaver") == 0) {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = children[i];
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, children[i], False, NoEventMask, &event);
        }
        if (name != nullptr) XFree(name);
    }
    if (children != nullptr) XFree(children);
    XSync(display, False);
    Ready();
    while (!stopped) pause();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    struct sigaction action {};
    action.sa_handler = &Stop;
    sigaction(SIGTERM, &action, nullptr);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || argc != 2) {
        std::fprintf(stderr, "lock_attacker: %s\n",
                     display == nullptr ? "cannot open the display" : "one mode, please");
        return 2;
    }
    int status = 2;
    if (std::strcmp(argv[1], "hold-keyboard") == 0) status = HoldKeyboard(display);
    if (std::strcmp(argv[1], "steal-focus") == 0) status = StealFocus(display);
    if (std::strcmp(argv[1], "map-window") == 0) status = MapWindow(display, false);
    if (std::strcmp(argv[1], "map-popup") == 0) status = MapWindow(display, true);
    if (std::strcmp(argv[1], "ask-to-close") == 0) status = AskToClose(display);
    XCloseDisplay(display);
    return status;
}
