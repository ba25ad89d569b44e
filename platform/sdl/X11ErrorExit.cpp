#include "platform/sdl/X11ErrorExit.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

// Written once before any connection opens, read in the handlers.
char programName[64] = "polydra";

// The connection is unusable, or the program's windows may be gone: nothing
// can be cleaned up through it, so the process ends here.
[[noreturn]] void EndWithStatusOne()
{
    std::fflush(stderr);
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
    std::fprintf(stderr, "%s: the X server refused request %s for resource 0x%lx: %s\n", programName, request,
                 error->resourceid, reason);
    EndWithStatusOne();
}

int ExitOnLostConnection(Display* display)
{
    std::fprintf(stderr, "%s: lost the connection to the X server %s\n", programName, DisplayString(display));
    EndWithStatusOne();
}

}  // namespace

void InstallX11ErrorExit(const std::string& name)
{
    std::snprintf(programName, sizeof programName, "%s", name.c_str());
    XSetErrorHandler(&ExitOnError);
    XSetIOErrorHandler(&ExitOnLostConnection);
}

}  // namespace platform
