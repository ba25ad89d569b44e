/*
 * Keeps the update areas of windows, erases what comes into view and hands out the contexts that
 * painting draws through. InvalidateClient only records an area, while EraseNow paints frames,
 * sends WM_ERASEBKGND at once and records the area too; the expose and uncover functions lead to
 * EraseNow. FindWindowToPaint then picks a window whose area is not empty, and BeginPaint takes
 * that area and empties it. The shared state is a record's `invalid` and `erasePending`, in client
 * coordinates, while clips passed between functions are in surface coordinates. Sending a message
 * can run code that destroys windows, so records are looked up again by handle afterwards.
 */
#include "platform/window/WindowUpdates.h"

#include <algorithm>

#include "platform/gdi/GdiLog.h"
#include "platform/gdi/GdiTable.h"
#include "platform/win/WinApi.h"

namespace platform {
namespace {

// Moves the client area to the origin, because update areas are kept in client coordinates: a
// client area of (4, 22, 196, 96) within its window becomes (0, 0, 192, 74).
Rect ClientBounds(const WindowRecord& record)
{
    Rect client = record.ClientArea();
    return { 0, 0, client.Width(), client.Height() };
}

void PaintFrameWithin(WindowManager& manager, const WindowRecord& record, const Rect& surfaceArea)
{
    WindowRecord& top = manager.TopLevelOf(record);
    if (top.surface == nullptr) return;
    Rect clip = manager.VisibleSurfaceArea(record, true).Intersect(surfaceArea);
    if (clip.IsEmpty()) return;
    PaintFrame(record, *top.surface, manager.SurfaceOrigin(record), clip);
}

// Sends WM_ERASEBKGND with a context that draws only inside `clip`.
bool SendErase(WindowManager& manager, WindowRecord& record, const Rect& clip)
{
    WindowRecord& top = manager.TopLevelOf(record);
    DcTarget target { top.surface.get(), manager.ClientSurfaceOrigin(record), clip, record.handle };
    HDC dc = CreateDeviceContext(target);
    HWND window = record.handle;
    // `record` is not touched after this send, since the window procedure may destroy the window
    // while handling it.
    LRESULT erased = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    FreeDeviceContext(dc);
    return erased != 0;
}

std::optional<DcTarget> DrawTargetOf(HWND window, bool wholeWindow)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return std::nullopt;
    // Tested before Find, which does not return the desktop. The desktop gets a target without a
    // surface, whereas a stale handle gets none at all.
    if (window != nullptr && window == manager->Desktop()) return DcTarget { nullptr, {}, {}, window };
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return std::nullopt;
    WindowRecord& top = manager->TopLevelOf(*record);
    Point origin = wholeWindow ? manager->SurfaceOrigin(*record) : manager->ClientSurfaceOrigin(*record);
    return DcTarget { top.surface.get(), origin, manager->VisibleSurfaceArea(*record, wholeWindow), window };
}

}  // namespace

// Marks the area in the window and in the descendants it overlaps, without sending anything.
// Surface coordinates are the common ground: with a client origin of (4, 22), area (10, 10, 60,
// 60) is (14, 32, 64, 82) on the surface; for a child whose client origin is (24, 42) that is
// (-10, -10, 40, 40), cut to the child's own bounds.
void InvalidateClient(WindowManager& manager, HWND window, const Rect& clientArea, bool erase)
{
    WindowRecord* root = manager.Find(window);
    if (root == nullptr) return;
    Rect area = clientArea.Intersect(ClientBounds(*root));
    if (area.IsEmpty()) return;
    Point rootOrigin = manager.ClientSurfaceOrigin(*root);
    Rect onSurface = area.Offset(rootOrigin.x, rootOrigin.y);

    for (HWND handle : manager.PaintOrder(window)) {
        WindowRecord* record = manager.Find(handle);
        // The named window is marked even while hidden; a descendant needs its own WS_VISIBLE. One
        // inside a hidden parent may still be marked, but FindWindowToPaint passes it over until
        // it is shown.
        if (record == nullptr || (handle != window && !record->HasVisibleStyle())) continue;
        Point origin = manager.ClientSurfaceOrigin(*record);
        Rect own = onSurface.Offset(-origin.x, -origin.y).Intersect(ClientBounds(*record));
        if (own.IsEmpty()) continue;
        record->invalid = record->invalid.Union(own);
        // A request to erase sticks: a later call without `erase` does not cancel it.
        record->erasePending = record->erasePending || erase;
    }
}

// Works through the subtree parents first, so that children are drawn over their parent's
// background. `surfaceArea` is in the coordinates of the top-level window's surface; `skip` leaves
// out that window and all inside it.
void EraseNow(WindowManager& manager, HWND window, const Rect& surfaceArea, HWND skip)
{
    for (HWND handle : manager.PaintOrder(window)) {
        WindowRecord* record = manager.Find(handle);
        if (record == nullptr || record->destroying || !manager.IsShown(*record)) continue;
        if (skip != nullptr && manager.IsWithin(handle, skip)) continue;
        PaintFrameWithin(manager, *record, surfaceArea);
        Rect clip = manager.VisibleSurfaceArea(*record, false).Intersect(surfaceArea);
        if (clip.IsEmpty()) continue;
        Point origin = manager.ClientSurfaceOrigin(*record);
        // Recorded before the send, because the record may be gone after it.
        record->invalid = record->invalid.Union(clip.Offset(-origin.x, -origin.y));
        bool erased = SendErase(manager, *record, clip);
        // A zero answer means the background was not erased, so BeginPaint has to ask again.
        if (WindowRecord* after = manager.Find(handle); after != nullptr && !erased) after->erasePending = true;
    }
}

void ExposeWindow(WindowManager& manager, HWND window)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || !manager.IsShown(*record)) return;
    Rect area = manager.VisibleSurfaceArea(*record, true);
    if (record->IsChild()) {
        // Through the parent, so that the siblings above it stay on top.
        EraseNow(manager, record->parent, area);
        return;
    }
    // The whole surface counts as changed, not just the parts drawn below, since none of it was on
    // the screen while the window was hidden.
    record->surface->MarkChanged(record->surface->Bounds());
    manager.compositor.Damage(record->rect);
    EraseNow(manager, window, area);
}

void UncoverBelow(WindowManager& manager, HWND vacating, const Rect& screenArea)
{
    manager.compositor.Damage(screenArea);
    // A copy, because erasing runs window procedures that may change the z-order during the loop.
    const std::vector<HWND> order = manager.zOrder.Windows();
    // When the vacating window is no longer in the list, all the listed windows count as below it.
    bool below = std::find(order.begin(), order.end(), vacating) == order.end();
    for (HWND window : order) {
        if (window == vacating) {
            below = true;
            continue;
        }
        WindowRecord* record = manager.Find(window);
        if (!below || record == nullptr || !record->HasVisibleStyle()) continue;
        Rect area = screenArea.Intersect(record->rect);
        // From screen to surface coordinates: an area of (200, 150, 300, 250) on a window at (200,
        // 150) becomes (0, 0, 100, 100).
        if (!area.IsEmpty()) EraseNow(manager, window, area.Offset(-record->rect.left, -record->rect.top));
    }
}

// Expects a child window, as only those have a parent set. The child itself is skipped, so just
// the parent and the other windows in it are erased.
void UncoverInParent(WindowManager& manager, HWND child, const Rect& surfaceArea)
{
    WindowRecord* record = manager.Find(child);
    if (record == nullptr) return;
    EraseNow(manager, record->parent, surfaceArea, child);
}

// Damages the overlap of pairs whose relative order was reversed. From A, B, C to C, A, B the
// pairs C-A and C-B are reversed and A-B is not. `before` must be a copy taken ahead of the
// restacking; the live list would show no difference.
void DamageRestacked(WindowManager& manager, const std::vector<HWND>& before)
{
    const std::vector<HWND>& after = manager.zOrder.Windows();
    auto rank = [](const std::vector<HWND>& order, HWND window) {
        return std::find(order.begin(), order.end(), window) - order.begin();
    };
    for (std::size_t i = 0; i < after.size(); ++i) {
        for (std::size_t j = i + 1; j < after.size(); ++j) {
            auto wasI = rank(before, after[i]);
            auto wasJ = rank(before, after[j]);
            // A rank equal to the size means the window was not in the old order, so there is
            // nothing to compare.
            if (wasI < wasJ || wasI == static_cast<std::ptrdiff_t>(before.size()) ||
                wasJ == static_cast<std::ptrdiff_t>(before.size())) {
                continue;
            }
            WindowRecord* a = manager.Find(after[i]);
            WindowRecord* b = manager.Find(after[j]);
            if (a == nullptr || b == nullptr || !a->HasVisibleStyle() || !b->HasVisibleStyle()) continue;
            manager.compositor.Damage(a->rect.Intersect(b->rect));
            manager.compositor.LayoutChanged();
        }
    }
}

void RepaintFrame(WindowManager& manager, HWND window)
{
    if (WindowRecord* record = manager.Find(window))
        PaintFrameWithin(manager, *record, manager.VisibleSurfaceArea(*record, true));
}

// Searches from the top window down, parents before children. The area is left in place, so the
// same window is found again until something empties it, as BeginPaint does.
HWND FindWindowToPaint(const WindowManager& manager, const std::function<bool(HWND)>& accept)
{
    // Spares the walk through the z-order when no window has an update area.
    if (!manager.windows.Any([](const WindowRecord& r) { return !r.invalid.IsEmpty(); })) return nullptr;
    for (HWND top : manager.zOrder.Windows()) {
        const WindowRecord* topRecord = manager.Find(top);
        if (topRecord == nullptr || !topRecord->HasVisibleStyle()) continue;
        for (HWND window : manager.PaintOrder(top)) {
            const WindowRecord* record = manager.Find(window);
            if (record != nullptr && !record->invalid.IsEmpty() && manager.IsShown(*record) && accept(window)) {
                return window;
            }
        }
    }
    return nullptr;
}

std::optional<DcTarget> ClientDrawTarget(HWND window)
{
    return DrawTargetOf(window, false);
}
std::optional<DcTarget> WindowDrawTarget(HWND window)
{
    return DrawTargetOf(window, true);
}
DcTarget ScreenDrawTarget()
{
    return DcTarget {};
}

}  // namespace platform

// The painting calls.

using platform::CurrentWindowManager;
using platform::Rect;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

Rect FromRECT(const RECT& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

Rect WholeClient(const WindowRecord& record)
{
    Rect client = record.ClientArea();
    return { 0, 0, client.Width(), client.Height() };
}

using TargetOf = std::optional<platform::DcTarget> (*)(HWND);

// nullptr when the window names nothing.
HDC ContextFor(HWND window, TargetOf targetOf)
{
    std::optional<platform::DcTarget> target = window ? targetOf(window) : platform::ScreenDrawTarget();
    return target ? platform::CreateDeviceContext(*target) : nullptr;
}

}  // namespace

// Without a window, or with the desktop, `rect` is ignored and the whole client area of the
// top-level windows is marked. For a single window a null `rect` means its whole client area, and
// an area outside the client still returns TRUE.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    if (window == nullptr || window == manager->Desktop()) {
        const std::vector<HWND> windows = manager->zOrder.Windows();
        for (HWND top : windows) {
            if (WindowRecord* record = manager->Find(top)) {
                platform::InvalidateClient(*manager, top, WholeClient(*record), erase != FALSE);
            }
        }
        return TRUE;
    }
    WindowRecord* record = manager->Find(window);
    if (record == nullptr) return FALSE;
    Rect area = rect != nullptr ? FromRECT(*rect) : WholeClient(*record);
    platform::InvalidateClient(*manager, window, area, erase != FALSE);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr || paint == nullptr) return nullptr;
    std::optional<platform::DcTarget> target = platform::ClientDrawTarget(window);
    if (!target) return nullptr;

    // Cut to the present client area, as the window may have shrunk since the area was recorded.
    Rect area = record->invalid.Intersect(WholeClient(*record));
    bool erase = record->erasePending;
    // Emptied before WM_ERASEBKGND is sent, so that an area invalidated by the handler or during
    // painting stays for the next WM_PAINT.
    record->invalid = {};
    record->erasePending = false;
    platform::Point origin = target->origin;
    // Drawing reaches only what is both visible and in need of update. With no update area the
    // context is still made, but its clip is empty.
    target->clip = target->clip.Intersect(area.Offset(origin.x, origin.y));

    HDC dc = platform::CreateDeviceContext(*target);
    paint->hdc = dc;
    paint->fErase = FALSE;
    paint->rcPaint = { area.left, area.top, area.right, area.bottom };
    // `fErase` is TRUE only when an erase was due and the handler returned 0, which leaves the
    // background to the caller.
    if (erase) paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
    return dc;
}

// Only frees the context; the update area was already taken by BeginPaint.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (paint == nullptr || paint->hdc == nullptr) return FALSE;
    platform::FreeDeviceContext(paint->hdc);
    return TRUE;
}

// Clipped to the visible client area rather than the update area, and leaves the update area as it
// is.
HDC GetDC(HWND window)
{
    HDC dc = ContextFor(window, platform::ClientDrawTarget);
    if (platform::GdiLog::IsOn()) platform::LogLine("GetDC").Window(window).Result().Dc(dc);
    return dc;
}

HDC GetWindowDC(HWND window)
{
    HDC dc = ContextFor(window, platform::WindowDrawTarget);
    if (platform::GdiLog::IsOn()) platform::LogLine("GetWindowDC").Window(window).Result().Dc(dc);
    return dc;
}
