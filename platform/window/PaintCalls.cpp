// Update areas and painting: InvalidateRect, UpdateWindow, BeginPaint, EndPaint.

#include "platform/gdi/GdiTable.h"
#include "platform/win/WinApi.h"
#include "platform/window/DrawTargets.h"
#include "platform/window/WindowUpdates.h"

using platform::CurrentWindowManager;
using platform::Rect;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

Rect FromRECT(const RECT& r) { return { r.left, r.top, r.right, r.bottom }; }

// Client coordinates start at 0, 0, so only the size of the client area is used: one from 4, 23 to
// 204, 173 gives 0, 0, 200, 150.
Rect WholeClient(const WindowRecord& record)
{
    Rect client = record.ClientArea();
    return { 0, 0, client.Width(), client.Height() };
}

}  // namespace

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    // Null or the desktop stands for all windows in the z-order; rect is then ignored and each
    // whole client area is invalidated.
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

// Sends WM_PAINT straight to the procedures, ahead of anything queued. Each handle is looked up
// afresh, because an earlier handler may have destroyed that window.
BOOL UpdateWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr || manager->Find(window) == nullptr) return FALSE;
    for (HWND handle : manager->PaintOrder(window)) {
        WindowRecord* record = manager->Find(handle);
        if (record != nullptr && !record->invalid.IsEmpty() && manager->IsShown(*record)) {
            SendMessage(handle, WM_PAINT, 0, 0);
        }
    }
    return TRUE;
}

// Every failure returns before the update area is touched, so the paint request is not lost.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr || paint == nullptr) return nullptr;
    std::optional<platform::DcTarget> target = platform::ClientDrawTarget(window);
    if (!target) return nullptr;

    Rect area = record->invalid.Intersect(WholeClient(*record));
    bool erase = record->erasePending;
    // Cleared before WM_ERASEBKGND is sent, so that whatever the handler invalidates counts as a
    // new request.
    record->invalid = {};
    record->erasePending = false;
    platform::Point origin = target->origin;
    // Limits drawing to the update area, moved to the target's coordinates. With origin 100, 200
    // the area 10, 10, 50, 40 becomes 110, 210, 150, 240.
    target->clip = target->clip.Intersect(area.Offset(origin.x, origin.y));

    HDC dc = platform::CreateDeviceContext(*target);
    paint->hdc = dc;
    paint->fErase = FALSE;
    paint->rcPaint = { area.left, area.top, area.right, area.bottom };
    // A handler that returns 0 has not erased, so fErase tells the caller to do it.
    if (erase) paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
    return dc;
}

// Only frees the device context; the update area was already emptied by BeginPaint.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (paint == nullptr || paint->hdc == nullptr) return FALSE;
    platform::FreeDeviceContext(paint->hdc);
    return TRUE;
}
