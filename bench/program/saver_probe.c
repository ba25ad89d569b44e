/* saver_probe: the X client that bench/saver-cpu.sh uses to time a saver's
 * first frame and to count its frames. Built by the script with the system's
 * C compiler; not part of the CMake build.
 *
 *   saver_probe launch TIMEOUT_MS LOG PROGRAM [ARGS...]
 *     Clears the root window to its (black) background, starts PROGRAM and
 *     watches the screen through the DAMAGE extension: after each batch of
 *     damage it reads the damaged area back (XGetImage) and looks for a pixel
 *     that is not black. Prints "PID FIRST_MS CHECK_MS PIXEL MAP_MS": the child's pid, the
 *     milliseconds from just before its exec to the end of the read-back that
 *     first found a drawn pixel (an upper bound), and how long that batch's
 *     check took after its damage event arrived (the resolution), then that
 *     pixel as "X,Y #RRGGBB", then the milliseconds to the mapping of the
 *     first top-level window (-1: none; hacks drawing on the root map none).
 *     FIRST_MS is
 *     -1 when nothing was drawn within TIMEOUT_MS. The child keeps running,
 *     its standard output and error going to the file LOG.
 *
 *   saver_probe rate SECONDS
 *     Counts frames for SECONDS: a frame is a burst of damage events that
 *     follows at least 10 ms without one. Prints "FPS PIXELS": frames a
 *     second, and the mean damaged bounding area per frame in pixels.
 *
 * Damage is watched on the root window and on every top-level window, so a
 * program drawing on the root (-root hacks) and one in a window of its own
 * are both seen.
 */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

enum { maxWatched = 256 };

struct Watch {
    Display* display;
    Window root;
    int damageEvent;
    int count;
    Window windows[maxWatched];
    Damage damages[maxWatched];
};

static double NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static int IgnoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;  /* a window may go away between its creation and our damage */
}

static void WatchWindow(struct Watch* watch, Window window)
{
    for (int i = 0; i < watch->count; ++i)
        if (watch->windows[i] == window) return;
    if (watch->count == maxWatched) return;
    watch->windows[watch->count] = window;
    watch->damages[watch->count] = XDamageCreate(watch->display, window, XDamageReportNonEmpty);
    ++watch->count;
}

static void OpenWatch(struct Watch* watch)
{
    memset(watch, 0, sizeof *watch);
    watch->display = XOpenDisplay(NULL);
    if (!watch->display) {
        fprintf(stderr, "saver_probe: cannot open display\n");
        exit(2);
    }
    int damageError = 0;
    if (!XDamageQueryExtension(watch->display, &watch->damageEvent, &damageError)) {
        fprintf(stderr, "saver_probe: no DAMAGE extension\n");
        exit(2);
    }
    int major = 0, minor = 0;
    XDamageQueryVersion(watch->display, &major, &minor);
    XFixesQueryVersion(watch->display, &major, &minor);
    XSetErrorHandler(IgnoreErrors);
    watch->root = DefaultRootWindow(watch->display);
    XSelectInput(watch->display, watch->root, SubstructureNotifyMask);
    WatchWindow(watch, watch->root);
    Window rootReturn, parent, *children = NULL;
    unsigned int childCount = 0;
    if (XQueryTree(watch->display, watch->root, &rootReturn, &parent, &children, &childCount)) {
        for (unsigned int i = 0; i < childCount; ++i) WatchWindow(watch, children[i]);
        XFree(children);
    }
    XSync(watch->display, False);
}

/* Waits up to timeoutMs for the next event; 0 when none came. */
static int NextEvent(Display* display, XEvent* event, double timeoutMs)
{
    if (XPending(display)) {
        XNextEvent(display, event);
        return 1;
    }
    struct pollfd fd = { ConnectionNumber(display), POLLIN, 0 };
    int waited = poll(&fd, 1, timeoutMs < 0 ? 0 : (int)(timeoutMs + 0.999));
    if (waited <= 0 || !XPending(display)) return 0;
    XNextEvent(display, event);
    return 1;
}

/* Takes the window's damage; returns its bounding box in screen coordinates. */
static XRectangle TakeDamage(struct Watch* watch, int index)
{
    XRectangle box = { 0, 0, 0, 0 };
    XserverRegion parts = XFixesCreateRegion(watch->display, NULL, 0);
    XDamageSubtract(watch->display, watch->damages[index], None, parts);
    int rectCount = 0;
    XRectangle bounds;
    XRectangle* rects = XFixesFetchRegionAndBounds(watch->display, parts, &rectCount, &bounds);
    if (rects) XFree(rects);
    XFixesDestroyRegion(watch->display, parts);
    if (rectCount == 0) return box;
    box = bounds;
    if (watch->windows[index] != watch->root) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(watch->display, watch->windows[index], watch->root, 0, 0, &x, &y, &child);
        box.x = (short)(box.x + x);
        box.y = (short)(box.y + y);
    }
    return box;
}

static XRectangle Union(XRectangle a, XRectangle b)
{
    if (a.width == 0 || a.height == 0) return b;
    if (b.width == 0 || b.height == 0) return a;
    int left = a.x < b.x ? a.x : b.x;
    int top = a.y < b.y ? a.y : b.y;
    int right = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
    int bottom = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
    XRectangle u = { (short)left, (short)top, (unsigned short)(right - left), (unsigned short)(bottom - top) };
    return u;
}

/* Handles one event: new windows are watched; damage is taken and its box
 * added to *area. Returns 1 for a damage event. */
static double firstMapMs = -1;  /* when the first top-level window was mapped */

static int HandleEvent(struct Watch* watch, const XEvent* event, XRectangle* area)
{
    if (event->type == MapNotify) {
        if (firstMapMs < 0) firstMapMs = NowMs();
        return 0;
    }
    if (event->type == CreateNotify) {
        WatchWindow(watch, event->xcreatewindow.window);
        return 0;
    }
    if (event->type != watch->damageEvent + XDamageNotify) return 0;
    const XDamageNotifyEvent* notify = (const XDamageNotifyEvent*)event;
    for (int i = 0; i < watch->count; ++i) {
        if (watch->damages[i] == notify->damage) {
            *area = Union(*area, TakeDamage(watch, i));
            break;
        }
    }
    return 1;
}

static int ClipToScreen(Display* display, XRectangle* area)
{
    int width = DisplayWidth(display, DefaultScreen(display));
    int height = DisplayHeight(display, DefaultScreen(display));
    int left = area->x < 0 ? 0 : area->x;
    int top = area->y < 0 ? 0 : area->y;
    int right = area->x + area->width > width ? width : area->x + area->width;
    int bottom = area->y + area->height > height ? height : area->y + area->height;
    if (right <= left || bottom <= top) return 0;
    area->x = (short)left;
    area->y = (short)top;
    area->width = (unsigned short)(right - left);
    area->height = (unsigned short)(bottom - top);
    return 1;
}

/* The first pixel found that is not black, in screen coordinates. */
struct DrawnPixel {
    int x, y;
    unsigned long value;
};

static int FindDrawnPixel(const XImage* image, XRectangle area, struct DrawnPixel* drawn)
{
    for (int y = 0; y < image->height; ++y) {
        const uint32_t* row = (const uint32_t*)(image->data + (size_t)y * (size_t)image->bytes_per_line);
        for (int x = 0; x < image->width; ++x) {
            unsigned long value = image->bits_per_pixel == 32 ? row[x] : XGetPixel((XImage*)image, x, y);
            if ((value & 0xFFFFFF) != 0) {
                drawn->x = area.x + x;
                drawn->y = area.y + y;
                drawn->value = value & 0xFFFFFF;
                return 1;
            }
        }
    }
    return 0;
}

/* Reads the screen back through shared memory when the server allows it
 * (several times faster for a whole 1920 x 1080 screen), else by XGetImage. */
struct ReadBack {
    int shared;
    XShmSegmentInfo segment;
};

static void OpenReadBack(Display* display, struct ReadBack* readBack)
{
    memset(readBack, 0, sizeof *readBack);
    if (!XShmQueryExtension(display)) return;
    int screen = DefaultScreen(display);
    size_t bytes = (size_t)DisplayWidth(display, screen) * (size_t)DisplayHeight(display, screen) * 4;
    readBack->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (readBack->segment.shmid < 0) return;
    readBack->segment.shmaddr = shmat(readBack->segment.shmid, NULL, 0);
    shmctl(readBack->segment.shmid, IPC_RMID, NULL);  /* goes with the last detach */
    if (readBack->segment.shmaddr == (char*)-1) return;
    readBack->segment.readOnly = False;
    if (!XShmAttach(display, &readBack->segment)) return;
    XSync(display, False);
    readBack->shared = 1;
}

static void CloseReadBack(Display* display, struct ReadBack* readBack)
{
    if (!readBack->shared) return;
    XShmDetach(display, &readBack->segment);
    XSync(display, False);
    shmdt(readBack->segment.shmaddr);
}

static int AnyDrawnPixel(Display* display, Window root, struct ReadBack* readBack, XRectangle area,
                         struct DrawnPixel* drawn)
{
    if (!ClipToScreen(display, &area)) return 0;
    int screen = DefaultScreen(display);
    if (readBack->shared) {
        XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), (unsigned)DefaultDepth(display, screen),
                                        ZPixmap, readBack->segment.shmaddr, &readBack->segment, area.width,
                                        area.height);
        if (image && XShmGetImage(display, root, image, area.x, area.y, AllPlanes)) {
            int found = FindDrawnPixel(image, area, drawn);
            XFree(image);
            return found;
        }
        if (image) XFree(image);
    }
    XImage* image = XGetImage(display, root, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    int found = FindDrawnPixel(image, area, drawn);
    XDestroyImage(image);
    return found;
}

static int Launch(int timeoutMs, const char* log, char** argv)
{
    struct Watch watch;
    OpenWatch(&watch);
    struct ReadBack readBack;
    OpenReadBack(watch.display, &readBack);
    XClearWindow(watch.display, watch.root);
    XSync(watch.display, False);
    for (int i = 0; i < watch.count; ++i) XDamageSubtract(watch.display, watch.damages[i], None, None);
    XSync(watch.display, False);
    while (XPending(watch.display)) {
        XEvent skipped;
        XNextEvent(watch.display, &skipped);
    }

    fflush(stdout);
    double start = NowMs();
    pid_t child = fork();
    if (child < 0) {
        perror("saver_probe: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(watch.display));
        if (!freopen("/dev/null", "r", stdin) || !freopen(log, "a", stdout) || dup2(1, 2) < 0) _exit(126);
        execvp(argv[0], argv);
        fprintf(stderr, "saver_probe: cannot run %s: %s\n", argv[0], strerror(errno));
        _exit(127);
    }

    double first = -1, check = 0;
    struct DrawnPixel drawn = { -1, -1, 0 };
    while (first < 0) {
        double left = start + timeoutMs - NowMs();
        if (left <= 0) break;
        XEvent event;
        if (!NextEvent(watch.display, &event, left)) continue;
        XRectangle area = { 0, 0, 0, 0 };
        if (!HandleEvent(&watch, &event, &area)) continue;
        double arrived = NowMs();
        while (XPending(watch.display)) {
            XNextEvent(watch.display, &event);
            HandleEvent(&watch, &event, &area);
        }
        if (AnyDrawnPixel(watch.display, watch.root, &readBack, area, &drawn)) {
            first = NowMs() - start;
            check = NowMs() - arrived;
        }
    }
    CloseReadBack(watch.display, &readBack);
    XCloseDisplay(watch.display);
    printf("%d %.1f %.1f %d,%d #%06lx %.1f\n", (int)child, first, check, drawn.x, drawn.y, drawn.value,
           firstMapMs < 0 ? -1.0 : firstMapMs - start);
    return 0;
}

static int Rate(double seconds)
{
    struct Watch watch;
    OpenWatch(&watch);
    const double quietMs = 10.0;
    double end = NowMs() + seconds * 1000.0;
    double lastEvent = -1e9, firstFrame = -1, lastFrame = -1;
    long frames = 0;
    double area = 0;
    XRectangle frameArea = { 0, 0, 0, 0 };
    for (;;) {
        double left = end - NowMs();
        if (left <= 0) break;
        XEvent event;
        if (!NextEvent(watch.display, &event, left)) continue;
        XRectangle box = { 0, 0, 0, 0 };
        if (!HandleEvent(&watch, &event, &box)) continue;
        double now = NowMs();
        if (now - lastEvent >= quietMs) {
            area += (double)frameArea.width * frameArea.height;
            frameArea = box;
            ++frames;
            if (firstFrame < 0) firstFrame = now;
            lastFrame = now;
        } else {
            frameArea = Union(frameArea, box);
        }
        lastEvent = now;
    }
    area += (double)frameArea.width * frameArea.height;
    XCloseDisplay(watch.display);
    double fps = frames > 1 ? (double)(frames - 1) * 1000.0 / (lastFrame - firstFrame) : 0;
    printf("%.2f %.0f\n", fps, frames > 0 ? area / (double)frames : 0);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc >= 5 && strcmp(argv[1], "launch") == 0) return Launch(atoi(argv[2]), argv[3], argv + 4);
    if (argc == 3 && strcmp(argv[1], "rate") == 0) return Rate(atof(argv[2]));
    fprintf(stderr, "usage: saver_probe launch TIMEOUT_MS LOG PROGRAM [ARGS...]\n"
                    "       saver_probe rate SECONDS\n");
    return 2;
}
