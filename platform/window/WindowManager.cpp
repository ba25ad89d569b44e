/*
 * Holds the state that the window calls share and answers questions about the window tree. One
 * manager at a time is installed as the current one, and the system calls reach it through
 * CurrentWindowManager. Its constructor sets up the compositor, the desktop record and the
 * pointer. The geometry methods climb from a record through its parents to turn a child's
 * rectangle, which is relative to its parent's client area, into surface or screen coordinates,
 * and the visibility and input tests climb the same way.
 */
#include "platform/window/WindowManager.h"

#include "platform/resource/CursorTable.h"

namespace platform {
namespace {

WindowManager* current = nullptr;
// Keeps the exit code readable after the manager that had it is uninstalled.
std::optional<int> lastTermination;

LRESULT DesktopProcedure(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

}  // namespace

WindowManager* CurrentWindowManager()
{
    return current;
}

WindowRecord* ProgramWindow(HWND window)
{
    return current != nullptr ? current->Find(window) : nullptr;
}

// Passing null uninstalls. The old manager must still exist then, because its queue is asked for
// the exit code; installing a new one forgets the old code.
void InstallWindowManager(WindowManager* manager)
{
    if (manager != nullptr) {
        lastTermination.reset();
    } else if (current != nullptr) {
        lastTermination = current->queue.Termination();
    }
    current = manager;
}

std::optional<int> TerminationExitCode()
{
    return current != nullptr ? current->queue.Termination() : lastTermination;
}

WindowManager::WindowManager(DisplayBackend& displayBackend) : backend(displayBackend)
{
    DisplayInfo display = backend.Display();
    compositor.Reset(display.width, display.height);

    // The desktop gets a record of its own, visible so that IsShown accepts it. Its handle is kept
    // in desktop_, by which Find hides it from ordinary lookups.
    WindowRecord& desktop = windows.Add();
    desktop.procedure = DesktopProcedure;
    desktop.style = WS_VISIBLE;
    desktop.rect = DesktopRect();
    desktop_ = desktop.handle;

    pointer.Reset(backend.PointerPosition(), ArrowCursor());
    backend.SetPointerVisible(true);
    if (const CursorImage* arrow = CursorImageOf(pointer.Cursor())) backend.SetPointerImage(*arrow);
}

WindowManager::~WindowManager()
{
    Clear();
}

// Drops everything without sending WM_DESTROY. The window records go before the classes because
// they point at them.
void WindowManager::Clear()
{
    zOrder.Clear();
    windows.Clear();
    classes.Clear();
    queue.Clear();
    timers.Clear();
    keys.Clear();
    nonClient.End();
    activeWindow = focusWindow = captureWindow = nullptr;
    desktop_ = nullptr;
}

Rect WindowManager::DesktopRect() const
{
    DisplayInfo display = backend.Display();
    // A backend that reports no desktop area gets the whole display.
    return display.desktop.IsEmpty() ? Rect { 0, 0, display.width, display.height } : display.desktop;
}

WindowRecord* WindowManager::Find(HWND window) const
{
    if (window == nullptr || window == desktop_) return nullptr;
    return windows.Find(window);
}

// The record must still be in the table, as the first lookup is not checked. A parent that cannot
// be found ends the climb.
WindowRecord& WindowManager::TopLevelOf(const WindowRecord& record) const
{
    WindowRecord* top = windows.Find(record.handle);
    while (top->parent != nullptr) {
        WindowRecord* parent = windows.Find(top->parent);
        if (parent == nullptr) break;
        top = parent;
    }
    return *top;
}

// Calls itself through ClientSurfaceOrigin until it reaches the top-level window at 0, 0. If that
// window's client area begins at 4, 24, a child placed at 10, 5 has its origin at 14, 29.
Point WindowManager::SurfaceOrigin(const WindowRecord& record) const
{
    if (!record.IsChild()) return { 0, 0 };
    const WindowRecord* parent = windows.Find(record.parent);
    if (parent == nullptr) return { record.rect.left, record.rect.top };
    Point client = ClientSurfaceOrigin(*parent);
    return { client.x + record.rect.left, client.y + record.rect.top };
}

Point WindowManager::ClientSurfaceOrigin(const WindowRecord& record) const
{
    Point origin = SurfaceOrigin(record);
    Rect client = record.ClientArea();
    return { origin.x + client.left, origin.y + client.top };
}

// The same climb in screen coordinates, starting from the top-level window's own rectangle.
Rect WindowManager::ScreenRect(const WindowRecord& record) const
{
    if (!record.IsChild()) return record.rect;
    const WindowRecord* parent = windows.Find(record.parent);
    if (parent == nullptr) return record.rect;
    Point client = ClientScreenOrigin(*parent);
    return record.rect.Offset(client.x, client.y);
}

Point WindowManager::ClientScreenOrigin(const WindowRecord& record) const
{
    Rect screen = ScreenRect(record);
    Rect client = record.ClientArea();
    return { screen.left + client.left, screen.top + client.top };
}

Rect WindowManager::VisibleSurfaceArea(const WindowRecord& record, bool wholeWindow) const
{
    if (!IsShown(record)) return {};
    Point origin = SurfaceOrigin(record);
    Rect area = wholeWindow ? Rect::FromSize(origin.x, origin.y, record.rect.Width(), record.rect.Height())
                            : record.ClientArea().Offset(origin.x, origin.y);
    // Each parent's client area cuts the result down further, so a child reaching outside its
    // parent is clipped. The surface bounds make the last cut.
    for (const WindowRecord* parent = windows.Find(record.parent); parent != nullptr;
         parent = windows.Find(parent->parent)) {
        Point parentOrigin = SurfaceOrigin(*parent);
        area = area.Intersect(parent->ClientArea().Offset(parentOrigin.x, parentOrigin.y));
        if (!parent->IsChild()) break;
    }
    const WindowRecord& top = TopLevelOf(record);
    if (top.surface == nullptr) return {};
    return area.Intersect(top.surface->Bounds());
}

// One hidden window on the way up to the top level is enough for false. Owners are not looked at.
bool WindowManager::IsShown(const WindowRecord& record) const
{
    for (const WindowRecord* r = &record; r != nullptr; r = r->IsChild() ? windows.Find(r->parent) : nullptr) {
        if (!r->HasVisibleStyle()) return false;
    }
    return true;
}

// A disabled parent blocks its children even if their own style is enabled.
bool WindowManager::TakesInput(const WindowRecord& record) const
{
    for (const WindowRecord* r = &record; r != nullptr; r = r->IsChild() ? windows.Find(r->parent) : nullptr) {
        if (r->HasDisabledStyle()) return false;
    }
    return true;
}

// A window counts as within itself, but an owned window is not within its owner.
bool WindowManager::IsWithin(HWND window, HWND ancestor) const
{
    if (ancestor == nullptr) return false;
    for (const WindowRecord* r = windows.Find(window); r != nullptr; r = windows.Find(r->parent)) {
        if (r->handle == ancestor) return true;
        if (!r->IsChild()) break;
    }
    return false;
}

std::vector<WindowRecord*> WindowManager::ShownTopLevels() const
{
    std::vector<WindowRecord*> shown;
    for (HWND window : zOrder.Windows()) {
        WindowRecord* record = windows.Find(window);
        if (record != nullptr && record->HasVisibleStyle() && record->surface != nullptr) shown.push_back(record);
    }
    return shown;
}

std::vector<HWND> WindowManager::PaintOrder(HWND window) const
{
    std::vector<HWND> order;
    const WindowRecord* root = windows.Find(window);
    if (root == nullptr) return order;
    order.push_back(window);
    // Children run from front to back, so they are taken in reverse: for children A and B the
    // order is the window, B with its children, then A with its children, and A ends up on top.
    for (auto child = root->children.rbegin(); child != root->children.rend(); ++child) {
        std::vector<HWND> below = PaintOrder(*child);
        order.insert(order.end(), below.begin(), below.end());
    }
    return order;
}

}  // namespace platform
