#include "platform/window/WindowLifecycle.h"

#include <algorithm>

#include "platform/gdi/GdiTable.h"
#include "platform/win/WinApi.h"
#include "platform/window/Activation.h"
#include "platform/window/WindowPlacement.h"

namespace platform {
namespace {

constexpr int kCascadeStep = 24;
constexpr int kCascadeSteps = 8;

// CW_USEDEFAULT: top-level windows cascade from the desktop's top-left and
// take three quarters of it; children get 0.
Rect ResolvePlacement(const WindowManager& manager, const CreateRequest& request, bool child)
{
    static int cascade = 0;
    int x = request.x;
    int y = request.y;
    int width = request.width;
    int height = request.height;
    Rect desktop = manager.DesktopRect();
    if (x == CW_USEDEFAULT) {
        int step = child ? 0 : kCascadeStep * (1 + cascade++ % kCascadeSteps);
        x = child ? 0 : desktop.left + step;
        y = child ? 0 : desktop.top + step;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : desktop.Width() * 3 / 4;
        height = child ? 0 : desktop.Height() * 3 / 4;
    }
    return Rect::FromSize(x, y, std::max(0, width), std::max(0, height));
}

WindowRecord* AddRecord(WindowManager& manager, const CreateRequest& request, const WindowClass& windowClass,
                        WindowRecord* parent)
{
    bool child = (request.style & WS_CHILD) != 0;
    WindowRecord& record = manager.windows.Add();
    record.windowClass = &windowClass;
    record.procedure = windowClass.procedure;
    record.style = request.style & ~WS_VISIBLE;
    record.exStyle = request.exStyle;
    record.text = request.windowName != nullptr ? request.windowName : "";
    record.rect = ResolvePlacement(manager, request, child);
    if (child) {
        record.parent = parent->handle;
        record.id = static_cast<LONG>(reinterpret_cast<std::intptr_t>(request.menuOrId));
        parent->children.push_back(record.handle);
    } else {
        record.owner = parent != nullptr ? manager.TopLevelOf(*parent).handle : nullptr;
        record.surface = std::make_unique<Surface>(record.rect.Width(), record.rect.Height());
        manager.zOrder.Insert(record.handle);
    }
    return &record;
}

void Forget(WindowManager& manager, HWND window)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr) return;
    if (WindowRecord* parent = manager.Find(record->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    manager.zOrder.Remove(window);
    manager.timers.KillAllOf(window);
    manager.queue.RemoveMessagesOf(window);
    if (manager.activeWindow == window) manager.activeWindow = nullptr;
    if (manager.focusWindow == window) manager.focusWindow = nullptr;
    if (manager.captureWindow == window) manager.captureWindow = nullptr;
    if (manager.nonClient.Window() == window) manager.nonClient.End();
    DetachDeviceContexts(window);
    manager.windows.Remove(window);
}

// WM_DESTROY, then the children, then WM_NCDESTROY.
void SendDestroyMessages(WindowManager& manager, HWND window)
{
    SendMessage(window, WM_DESTROY, 0, 0);
    WindowRecord* record = manager.Find(window);
    const std::vector<HWND> children = record != nullptr ? record->children : std::vector<HWND> {};
    for (HWND child : children) {
        if (WindowRecord* childRecord = manager.Find(child); childRecord != nullptr && !childRecord->destroying) {
            childRecord->destroying = true;
            SendDestroyMessages(manager, child);
        }
    }
    SendMessage(window, WM_NCDESTROY, 0, 0);
    Forget(manager, window);
}

void DestroyOwnedWindows(WindowManager& manager, HWND owner)
{
    const std::vector<HWND> windows = manager.zOrder.Windows();
    for (HWND window : windows) {
        WindowRecord* record = manager.Find(window);
        if (record != nullptr && record->owner == owner) DestroyWindowTree(manager, window);
    }
}

}  // namespace

HWND CreateWindowFrom(WindowManager& manager, const CreateRequest& request)
{
    const WindowClass* windowClass = request.className != nullptr && !IS_INTRESOURCE(request.className)
                                         ? manager.classes.Find(request.className)
                                         : nullptr;
    if (windowClass == nullptr) return nullptr;
    WindowRecord* parent = manager.Find(request.parent);
    if (request.parent != nullptr && parent == nullptr && request.parent != manager.Desktop()) return nullptr;
    if ((request.style & WS_CHILD) != 0 && parent == nullptr) return nullptr;

    WindowRecord* record = AddRecord(manager, request, *windowClass, parent);
    HWND window = record->handle;
    CREATESTRUCT create { request.createParams, request.instance, request.menuOrId, request.parent,
                          record->rect.Height(),  record->rect.Width(),  record->rect.top,   record->rect.left,
                          static_cast<LONG>(request.style), request.windowName, windowClass->name.c_str(),
                          request.exStyle };
    LRESULT created = SendMessage(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    if (manager.Find(window) == nullptr) return nullptr;
    if (created == -1) {
        DestroyWindowTree(manager, window);
        return nullptr;
    }
    if ((request.style & WS_VISIBLE) != 0) ShowOrHide(manager, window, true, (request.style & WS_CHILD) == 0);
    return manager.Find(window) != nullptr ? window : nullptr;
}

bool DestroyWindowTree(WindowManager& manager, HWND window)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || record->destroying) return false;
    record->destroying = true;
    DestroyOwnedWindows(manager, window);

    record = manager.Find(window);
    if (record == nullptr) return true;
    if (record->HasVisibleStyle()) {
        bool wasShown = manager.IsShown(*record);
        record->style &= ~WS_VISIBLE;
        if (wasShown) {
            if (!record->IsChild()) manager.compositor.LayoutChanged();
            Uncover(manager, *record);
        }
    }
    if (manager.activeWindow == window) ActivateNextAfter(manager, window);
    DropFocusWithin(manager, window);
    if (manager.Find(window) != nullptr) SendDestroyMessages(manager, window);
    return true;
}

}  // namespace platform
