#include "platform/sdl/X11ErrorExit.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/sdl/LockGuardian.h"

namespace platform {
namespace {

// Numbers of the X protocol: the error BadWindow, the request SendEvent.
constexpr int badWindow = 3;
constexpr int sendEventRequest = 25;

// Written once before any connection opens, read in the handlers.
std::string programName = "polydra";

// The connection is unusable, or the program's windows may be gone: nothing
// can be cleaned up through it, so the process ends here.
[[noreturn]] void EndWithStatusOne()
{
    _exit(1);
}

int ExitOnError(Display* display, XErrorEvent* error)
{
    char reason[128] = "";
    XGetErrorText(display, error->error_code, reason, sizeof reason);
    char number[16];
    std::snprintf(number, sizeof number, "%d", error->request_code);
    char request[64] = "";
    XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
    char text[320];
    std::snprintf(text, sizeof text, "the X server refused request %s for resource 0x%lx: %s", request,
                  error->resourceid, reason);
    WriteErrorLine(programName, text);
    EndWithStatusOne();
}

int ExitOnLostConnection(Display* display)
{
    WriteErrorLine(programName, std::string("lost the connection to the X server ") + DisplayString(display));
    EndWithStatusOne();
}

XErrorHandler beforeFilter = nullptr;

int FilterStaleWakeup(Display* display, XErrorEvent* error)
{
    if (error->error_code == badWindow && error->request_code == sendEventRequest) return 0;
    return beforeFilter != nullptr ? beforeFilter(display, error) : 0;
}

}  // namespace

void InstallX11ErrorExit(const std::string& name)
{
    programName = name;
    XSetErrorHandler(&ExitOnError);
    XSetIOErrorHandler(&ExitOnLostConnection);
}

void FilterStaleWakeupErrors()
{
    XErrorHandler current = XSetErrorHandler(&FilterStaleWakeup);
    if (current != &FilterStaleWakeup) beforeFilter = current;
}

}  // namespace platform
