// The pointer calls: the display count, cursors and icons, the position.

#include "platform/window/PointerState.h"

#include "platform/resource/CursorTable.h"
#include "platform/resource/ResourceRegistry.h"
#include "platform/win/WinApi.h"
#include "platform/window/WindowManager.h"

using platform::CurrentWindowManager;
using platform::WindowManager;

// The backend is told only when visibility flips. From 0, hiding twice gives -1 and then -2, with
// one backend call. The pointer returns when the count is back at 0, after two calls to show it.
int ShowCursor(BOOL show)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return 0;
    bool wasVisible = manager->pointer.Visible();
    int count = manager->pointer.ChangeCount(show != FALSE);
    if (manager->pointer.Visible() != wasVisible) manager->backend.SetPointerVisible(manager->pointer.Visible());
    return count;
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name)
{
    if (name == nullptr) return nullptr;
    // A null instance selects the system cursors, any other the program's own.
    const platform::CursorImage* image = instance == nullptr ? platform::FindSystemCursor(name)
                                                             : platform::FindProgramCursor(name);
    return platform::CursorHandleFor(image);
}

// Returns the cursor that was set before, also when nothing changes.
HCURSOR SetCursor(HCURSOR cursor)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    HCURSOR previous = manager->pointer.Cursor();
    const platform::CursorImage* image = platform::CursorImageOf(cursor);
    // A handle without an image is refused and the old cursor stays. Null is accepted and gives
    // the backend an empty image.
    if (cursor == previous || (cursor != nullptr && image == nullptr)) return previous;
    manager->pointer.SetCursor(cursor);
    manager->backend.SetPointerImage(image != nullptr ? *image : platform::CursorImage {});
    return previous;
}

// Reads the stored position and does not ask the backend, so it agrees with the messages taken so
// far.
BOOL GetCursorPos(POINT* point)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || point == nullptr) return FALSE;
    platform::Point at = manager->pointer.Position();
    *point = { at.x, at.y };
    return TRUE;
}

HICON LoadIcon(HINSTANCE instance, const char* name)
{
    if (name == nullptr) return nullptr;
    // The same choice as in LoadCursor.
    const platform::IconImage* image = instance == nullptr ? platform::FindSystemIcon(name)
                                                           : platform::FindProgramIcon(name);
    return platform::IconHandleFor(image);
}
