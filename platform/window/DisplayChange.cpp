/*
 * Carries a display change through the window manager: first the desktop record, then the
 * compositor, then the popups that covered the old desktop.
 */
#include "platform/window/DisplayChange.h"

#include "platform/window/WindowPlacement.h"

namespace platform {
namespace {

// A popup may reach past the desktop and still count; on 800x600, one of 800x560 does not.
bool CoversDesktop(const WindowRecord& record, const Rect& desktop)
{
    return (record.style & WS_POPUP) != 0 && record.rect.Intersect(desktop) == desktop;
}

}  // namespace

void FollowDisplays(WindowManager& manager)
{
    WindowRecord* desktopRecord = manager.FindAny(manager.Desktop());
    if (desktopRecord == nullptr) return;
    // Read before the record is overwritten below: the loop tests windows against the old
    // rectangle.
    const Rect before = desktopRecord->rect;
    const Rect after = manager.DesktopRect();
    DisplayInfo display = manager.backend.Display();
    desktopRecord->rect = after;
    manager.compositor.Reset(display.width, display.height);
    manager.compositor.Damage({ 0, 0, display.width, display.height });
    manager.compositor.LayoutChanged();

    const std::vector<HWND> windows = manager.zOrder.Windows();
    for (HWND window : windows) {
        const WindowRecord* record = manager.Find(window);
        if (record != nullptr && CoversDesktop(*record, before)) PlaceWindow(manager, window, after);
    }
}

}  // namespace platform
