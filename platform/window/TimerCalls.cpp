// SetTimer and KillTimer: timers of a window, due on the backend's clock.

#include "platform/win/WinApi.h"
#include "platform/window/WindowManager.h"

using platform::CurrentWindowManager;
using platform::WindowManager;

// Returns the id to use with KillTimer, or 0 on failure. For a null window this may differ from
// the id passed in. The last argument is ignored.
UINT SetTimer(HWND window, UINT id, UINT periodMs, void*)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return 0;
    if (window != nullptr && manager->Find(window) == nullptr) return 0;
    return manager->timers.Set(window, id, periodMs, manager->backend.NowMs());
}

// FALSE means that no such timer was set.
BOOL KillTimer(HWND window, UINT id)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    return manager->timers.Kill(window, id) ? TRUE : FALSE;
}
