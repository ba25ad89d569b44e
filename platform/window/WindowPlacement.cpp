/*
 * Changes where windows are, whether they show and how they stack, and keeps screen, activation
 * and messages in step. The system calls at the end look up the running manager and pass handles
 * to ShowOrHide, PlaceWindow and Restack, which change the WindowRecord and call on the
 * compositor, the z-order, and the update and activation code. Messages are sent in the middle of
 * these operations and their handlers can change or destroy windows, so records are looked up
 * again by handle afterwards. The area a window leaves has to be uncovered while its record still
 * holds the old rectangle.
 */
#include "platform/window/WindowPlacement.h"

#include <algorithm>

#include "platform/win/WinApi.h"
#include "platform/window/Activation.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowUpdates.h"

namespace platform {
namespace {

void Show(WindowManager& manager, HWND window, bool activate)
{
    // The message goes out before WS_VISIBLE is set. Its handler may destroy the window or show it
    // itself, and the lookup and test below end the work in both cases.
    SendMessage(window, WM_SHOWWINDOW, TRUE, 0);
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || record->HasVisibleStyle()) return;
    record->style |= WS_VISIBLE;
    // Under a hidden ancestor only the style bit changes; there is nothing on screen to lay out or
    // paint yet.
    if (!manager.IsShown(*record)) return;
    if (!record->IsChild()) {
        manager.compositor.LayoutChanged();
        if (activate) ActivateWindow(manager, window, WA_ACTIVE);
    }
    ExposeWindow(manager, window);
}

void Hide(WindowManager& manager, HWND window)
{
    SendMessage(window, WM_SHOWWINDOW, FALSE, 0);
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || !record->HasVisibleStyle()) return;
    // Read before the bit is cleared, because IsShown is false afterwards. A window that was
    // hidden by an ancestor anyway has no area to uncover.
    bool wasShown = manager.IsShown(*record);
    record->style &= ~WS_VISIBLE;
    if (wasShown) {
        if (!record->IsChild()) manager.compositor.LayoutChanged();
        Uncover(manager, *record);
    }
    // Focus and activation move on even if the window was not on screen, so that neither stays
    // with a hidden window.
    DropFocusWithin(manager, window);
    if (manager.activeWindow == window) ActivateNextAfter(manager, window);
}

void MoveInSiblings(WindowManager& manager, WindowRecord& record, HWND insertAfter)
{
    WindowRecord* parent = manager.Find(record.parent);
    if (parent == nullptr) return;
    std::vector<HWND>& siblings = parent->children;
    // The list runs from the top of the z-order down. The window is taken out before the search,
    // since erasing would invalidate a position found earlier: in A, B, C, placing A after C
    // leaves B, C and then gives B, C, A. A value that names no sibling, such as HWND_TOP, puts
    // the window in front.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), record.handle), siblings.end());
    auto at = siblings.begin();
    if (insertAfter == HWND_BOTTOM) {
        at = siblings.end();
    } else if (auto found = std::find(siblings.begin(), siblings.end(), insertAfter); found != siblings.end()) {
        at = found + 1;
    }
    siblings.insert(at, record.handle);
}

void RestackTopLevel(WindowManager& manager, WindowRecord& record, HWND insertAfter)
{
    // The topmost bit has to be right before Normalize runs, as it does after each change of that
    // bit in SetWindowLong. HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST name no window, so they end
    // in BringToTop.
    if (insertAfter == HWND_TOPMOST) record.exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) record.exStyle &= ~WS_EX_TOPMOST;
    manager.zOrder.Normalize();
    if (insertAfter == HWND_BOTTOM) {
        manager.zOrder.SendToBottom(record.handle);
    } else if (manager.Find(insertAfter) != nullptr) {
        manager.zOrder.PlaceBelow(record.handle, insertAfter);
    } else {
        manager.zOrder.BringToTop(record.handle);
    }
}

bool CoversDesktop(const WindowRecord& record, const Rect& desktop)
{
    // The intersection equals the desktop only if the popup contains all of it; a larger popup
    // counts too.
    return (record.style & WS_POPUP) != 0 && record.rect.Intersect(desktop) == desktop;
}

}  // namespace

void Uncover(WindowManager& manager, const WindowRecord& record)
{
    // A top-level rectangle is already in screen coordinates. A child is drawn on its top-level
    // window's surface, so its area is worked out there and cut to what can be seen of the
    // parent's client area.
    if (!record.IsChild()) {
        UncoverBelow(manager, record.handle, record.rect);
        return;
    }
    WindowRecord* parent = manager.Find(record.parent);
    if (parent == nullptr) return;
    Point origin = manager.SurfaceOrigin(record);
    Rect area = Rect::FromSize(origin.x, origin.y, record.rect.Width(), record.rect.Height());
    UncoverInParent(manager, record.handle, area.Intersect(manager.VisibleSurfaceArea(*parent, false)));
}

bool ShowOrHide(WindowManager& manager, HWND window, bool show, bool activate)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr) return false;
    // Kept for the return value, since the calls below change the style. This is the window's own
    // bit, which can be set while a hidden ancestor keeps it off the screen.
    bool wasVisible = record->HasVisibleStyle();
    if (show && !wasVisible) {
        // A window that already has WS_VISIBLE gets no second WM_SHOWWINDOW; at most it is
        // activated. When hiding, `activate` has no effect.
        Show(manager, window, activate);
    } else if (show && activate && !record->IsChild() && manager.activeWindow != window) {
        ActivateWindow(manager, window, WA_ACTIVE);
    } else if (!show && wasVisible) {
        Hide(manager, window);
    }
    return wasVisible;
}

void PlaceWindow(WindowManager& manager, HWND window, const Rect& rect)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr) return;
    // A negative width or height becomes zero, with the top-left corner kept. If nothing changes
    // after that, no message is sent and nothing is repainted.
    Rect wanted { rect.left, rect.top, rect.left + std::max(0, rect.Width()), rect.top + std::max(0, rect.Height()) };
    if (wanted == record->rect) return;
    bool moved = wanted.left != record->rect.left || wanted.top != record->rect.top;
    bool sized = wanted.Width() != record->rect.Width() || wanted.Height() != record->rect.Height();
    bool wasShown = manager.IsShown(*record);
    // Uncover reads the record's rectangle, so it must run before the new one is stored.
    if (wasShown) Uncover(manager, *record);

    record->rect = wanted;
    if (sized && record->surface != nullptr) record->surface->Resize(wanted.Width(), wanted.Height());
    if (wasShown && !record->IsChild()) {
        manager.compositor.Damage(wanted);
        manager.compositor.LayoutChanged();
    }

    // Taken before any message, so WM_SIZE reports the size set here even if the WM_MOVE handler
    // places the window again.
    Rect client = record->ClientArea();
    if (moved) {
        // WM_MOVE carries the client area's origin, not the window's: relative to the parent's
        // client area for a child, on the screen for a top-level window. A child placed at 10, 20
        // with a 1-pixel border reports 11, 21.
        Point origin = record->IsChild() ? Point { wanted.left + client.left, wanted.top + client.top }
                                         : manager.ClientScreenOrigin(*record);
        SendMessage(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if (sized) SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));

    record = manager.Find(window);
    if (record == nullptr || !manager.IsShown(*record)) return;
    // A top-level window that only moved keeps the pixels of its surface and needs no repaint. A
    // child shares its top-level window's surface and must be drawn again at its new place.
    if (record->IsChild() || sized) ExposeWindow(manager, window);
}

void Restack(WindowManager& manager, HWND window, HWND insertAfter)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr) return;
    if (record->IsChild()) {
        MoveInSiblings(manager, *record, insertAfter);
        if (manager.IsShown(*record)) ExposeWindow(manager, window);
        return;
    }
    // The old order has to be saved before the restack, so that DamageRestacked can tell what
    // changed.
    const std::vector<HWND> before = manager.zOrder.Windows();
    RestackTopLevel(manager, *record, insertAfter);
    DamageRestacked(manager, before);
}

void FollowDisplays(WindowManager& manager)
{
    WindowRecord* desktopRecord = manager.FindAny(manager.Desktop());
    if (desktopRecord == nullptr) return;
    // The old rectangle is needed in the loop below to recognise the popups that covered the
    // desktop, so it is copied before the record is overwritten.
    const Rect before = desktopRecord->rect;
    const Rect after = manager.DesktopRect();
    DisplayInfo display = manager.backend.Display();
    desktopRecord->rect = after;
    manager.compositor.Reset(display.width, display.height);
    manager.compositor.Damage({ 0, 0, display.width, display.height });
    manager.compositor.LayoutChanged();

    // Handles are walked in a copy and looked up one by one, because PlaceWindow sends messages
    // whose handlers may restack or destroy windows.
    const std::vector<HWND> windows = manager.zOrder.Windows();
    for (HWND window : windows) {
        const WindowRecord* record = manager.Find(window);
        if (record != nullptr && CoversDesktop(*record, before)) PlaceWindow(manager, window, after);
    }
}

}  // namespace platform

// The system calls on showing, places and coordinates.

using platform::CurrentWindowManager;
using platform::Point;
using platform::Rect;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

RECT ToRECT(const Rect& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

// The client area's origin in screen coordinates, also for the desktop.
bool ClientOrigin(HWND window, Point& origin)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return false;
    // The test for nullptr matters because Desktop() is itself nullptr until a desktop exists; a
    // null handle must not match it.
    if (window != nullptr && window == manager->Desktop()) {
        Rect desktop = manager->DesktopRect();
        origin = { desktop.left, desktop.top };
        return true;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return false;
    origin = manager->ClientScreenOrigin(*record);
    return true;
}

}  // namespace

BOOL ShowWindow(HWND window, int showCommand)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || manager->Find(window) == nullptr) return FALSE;
    // Each command except SW_HIDE simply shows the window; none of them minimizes or maximizes.
    // The result is the earlier visibility, so FALSE does not mean failure.
    bool show = showCommand != SW_HIDE;
    bool activate = showCommand != SW_SHOWNA && showCommand != SW_SHOWNOACTIVATE;
    return platform::ShowOrHide(*manager, window, show, activate) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    if (window != nullptr && window == manager->Desktop()) return TRUE;
    WindowRecord* record = manager->Find(window);
    return record != nullptr && manager->IsShown(*record) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || manager->Find(window) == nullptr) return FALSE;
    // The repaint argument is ignored: PlaceWindow decides itself what has to be drawn again.
    platform::PlaceWindow(*manager, window, Rect::FromSize(x, y, width, height));
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return FALSE;
    Rect wanted = record->rect;
    // Each flag keeps its half of the current rectangle. From 10, 10, 110, 60, a move to 30, 40
    // with SWP_NOSIZE gives 30, 40, 130, 90.
    if ((flags & SWP_NOMOVE) == 0) wanted = Rect::FromSize(x, y, wanted.Width(), wanted.Height());
    if ((flags & SWP_NOSIZE) == 0) wanted = Rect::FromSize(wanted.left, wanted.top, width, height);
    bool activate = (flags & SWP_NOACTIVATE) == 0;

    platform::PlaceWindow(*manager, window, wanted);
    if ((flags & SWP_NOZORDER) == 0) platform::Restack(*manager, window, insertAfter);
    // SWP_SHOWWINDOW wins if both flags are given.
    if ((flags & SWP_SHOWWINDOW) != 0) {
        platform::ShowOrHide(*manager, window, true, activate);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        platform::ShowOrHide(*manager, window, false, false);
    }
    // The calls above may have destroyed the window, so the first record is not used again.
    // Without SWP_NOACTIVATE a shown top-level window is activated even if SWP_SHOWWINDOW was not
    // given; the last test skips one that is active already.
    record = manager->Find(window);
    if (activate && record != nullptr && !record->IsChild() && manager->IsShown(*record) &&
        manager->activeWindow != window) {
        platform::ActivateWindow(*manager, window, WA_ACTIVE);
    }
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || rect == nullptr) return FALSE;
    if (window != nullptr && window == manager->Desktop()) {
        *rect = ToRECT(manager->DesktopRect());
        return TRUE;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return FALSE;
    *rect = ToRECT(manager->ScreenRect(*record));
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || rect == nullptr) return FALSE;
    if (window != nullptr && window == manager->Desktop()) {
        Rect desktop = manager->DesktopRect();
        *rect = { 0, 0, desktop.Width(), desktop.Height() };
        return TRUE;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return FALSE;
    // Client rectangles start at 0, 0, so only the size is taken; ClientToScreen gives the
    // position.
    Rect client = record->ClientArea();
    *rect = { 0, 0, client.Width(), client.Height() };
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    Point origin;
    // On failure the point is left as it was. With a client origin of 104, 122, the client point
    // 10, 10 becomes 114, 132, and ScreenToClient turns it back.
    if (point == nullptr || !ClientOrigin(window, origin)) return FALSE;
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    Point origin;
    if (point == nullptr || !ClientOrigin(window, origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND GetDesktopWindow()
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr ? manager->Desktop() : nullptr;
}

int GetSystemMetrics(int index)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return 0;
    // The backend is asked on each call, so a changed display size shows at once. An index not
    // handled here gives 0, the same as when the platform is not running.
    platform::DisplayInfo display = manager->backend.Display();
    switch (index) {
    case SM_CXSCREEN: return display.width;
    case SM_CYSCREEN: return display.height;
    default: return 0;
    }
}
