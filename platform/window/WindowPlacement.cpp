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
    SendMessage(window, WM_SHOWWINDOW, TRUE, 0);
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || record->HasVisibleStyle()) return;
    record->style |= WS_VISIBLE;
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
    bool wasShown = manager.IsShown(*record);
    record->style &= ~WS_VISIBLE;
    if (wasShown) {
        if (!record->IsChild()) manager.compositor.LayoutChanged();
        Uncover(manager, *record);
    }
    DropFocusWithin(manager, window);
    if (manager.activeWindow == window) ActivateNextAfter(manager, window);
}

void MoveInSiblings(WindowManager& manager, WindowRecord& record, HWND insertAfter)
{
    WindowRecord* parent = manager.Find(record.parent);
    if (parent == nullptr) return;
    std::vector<HWND>& siblings = parent->children;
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

}  // namespace

void Uncover(WindowManager& manager, const WindowRecord& record)
{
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
    bool wasVisible = record->HasVisibleStyle();
    if (show && !wasVisible) {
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
    Rect wanted { rect.left, rect.top, rect.left + std::max(0, rect.Width()), rect.top + std::max(0, rect.Height()) };
    if (wanted == record->rect) return;
    bool moved = wanted.left != record->rect.left || wanted.top != record->rect.top;
    bool sized = wanted.Width() != record->rect.Width() || wanted.Height() != record->rect.Height();
    bool wasShown = manager.IsShown(*record);
    if (wasShown) Uncover(manager, *record);

    record->rect = wanted;
    if (sized && record->surface != nullptr) record->surface->Resize(wanted.Width(), wanted.Height());
    if (wasShown && !record->IsChild()) {
        manager.compositor.Damage(wanted);
        manager.compositor.LayoutChanged();
    }

    Rect client = record->ClientArea();
    if (moved) {
        Point origin = record->IsChild() ? Point { wanted.left + client.left, wanted.top + client.top }
                                         : manager.ClientScreenOrigin(*record);
        SendMessage(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if (sized) SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));

    record = manager.Find(window);
    if (record == nullptr || !manager.IsShown(*record)) return;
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
    const std::vector<HWND> before = manager.zOrder.Windows();
    RestackTopLevel(manager, *record, insertAfter);
    DamageRestacked(manager, before);
}

}  // namespace platform
