/*
 * Creates and destroys windows and gives messages their default treatment. Creation finds the
 * class, adds a record, sends WM_CREATE and then shows the window; destruction hides it, takes
 * owned windows and children along and removes the record last. Window procedures run in the
 * middle of both and may destroy any window, so the code keeps handles and looks records up again
 * after sending a message. The destroying flag keeps a window from being destroyed twice.
 * DefWindowProc closes the circle: an unhandled WM_CLOSE ends in DestroyWindow.
 */
#include "platform/window/WindowLifecycle.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiTable.h"
#include "platform/resource/CursorTable.h"
#include "platform/win/WinApi.h"
#include "platform/window/Activation.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowPlacement.h"
#include "platform/window/WindowUpdates.h"

namespace platform {
namespace {

constexpr int cascadeStep = 24;
constexpr int cascadeSteps = 8;

// CW_USEDEFAULT: top-level windows cascade from the desktop's top-left and
// take three quarters of it; children get 0.
Rect ResolvePlacement(const WindowManager& manager, const CreateRequest& request, bool child)
{
    // Shared by all top-level windows that leave their place open, and kept for the life of the
    // process.
    static int cascade = 0;
    int x = request.x;
    int y = request.y;
    int width = request.width;
    int height = request.height;
    Rect desktop = manager.DesktopRect();
    if (x == CW_USEDEFAULT) {
        // The offsets run 24, 48 and so on up to 192, and the ninth window starts at 24 again. A
        // child does not advance the counter, because that side of the conditional is not
        // evaluated for it.
        int step = child ? 0 : cascadeStep * (1 + cascade++ % cascadeSteps);
        x = child ? 0 : desktop.left + step;
        y = child ? 0 : desktop.top + step;
    }
    // A default width decides the height too, whatever height was asked for. On an 800 by 600
    // desktop the window gets 600 by 450.
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : desktop.Width() * 3 / 4;
        height = child ? 0 : desktop.Height() * 3 / 4;
    }
    return Rect::FromSize(x, y, std::max(0, width), std::max(0, height));
}

// With WS_CHILD the parent must not be null; CreateWindowFrom makes sure of that. For other
// windows it is optional and leads to the owner.
WindowRecord* AddRecord(WindowManager& manager, const CreateRequest& request, const WindowClass& windowClass,
                        WindowRecord* parent)
{
    bool child = (request.style & WS_CHILD) != 0;
    WindowRecord& record = manager.windows.Add();
    record.windowClass = &windowClass;
    record.procedure = windowClass.procedure;
    // The window stays hidden while WM_CREATE runs; CreateWindowFrom shows it later, going by the
    // style in the request.
    record.style = request.style & ~WS_VISIBLE;
    record.exStyle = request.exStyle;
    record.text = request.windowName != nullptr ? request.windowName : "";
    record.rect = ResolvePlacement(manager, request, child);
    if (child) {
        record.parent = parent->handle;
        // For a child the menu argument carries its id, as in CreateWindowEx.
        record.id = static_cast<LONG>(reinterpret_cast<std::intptr_t>(request.menuOrId));
        // The back of the list is painted first, so a new child lies beneath its older siblings.
        parent->children.push_back(record.handle);
    } else {
        // An owner is a top-level window: if the request names a child, the window that contains
        // it becomes the owner.
        record.owner = parent != nullptr ? manager.TopLevelOf(*parent).handle : nullptr;
        // Only top-level windows get a surface. Children have their place on that of their
        // top-level window, which SurfaceOrigin works out.
        record.surface = std::make_unique<Surface>(record.rect.Width(), record.rect.Height(), 0,
                                                   Surface::Storage::Indexed);
        manager.zOrder.Insert(record.handle);
    }
    return &record;
}

// Clears out what the manager keeps under this handle: list places, timers, queued messages, and
// the active, focus and capture roles. The record goes last, because the steps before it still
// belong to an existing window. A handle already forgotten is ignored.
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
    // The handler may destroy children or this window itself, so the record is looked up only
    // afterwards.
    SendMessage(window, WM_DESTROY, 0, 0);
    WindowRecord* record = manager.Find(window);
    // A copy, because each child's Forget erases it from the parent's own list during the loop.
    const std::vector<HWND> children = record != nullptr ? record->children : std::vector<HWND> {};
    for (HWND child : children) {
        if (WindowRecord* childRecord = manager.Find(child); childRecord != nullptr && !childRecord->destroying) {
            // Set before the child's messages go out, so a DestroyWindow call from its handlers
            // returns FALSE instead of starting over. Children already marked are left to the call
            // that marked them.
            childRecord->destroying = true;
            SendDestroyMessages(manager, child);
        }
    }
    SendMessage(window, WM_NCDESTROY, 0, 0);
    Forget(manager, window);
}

// Works on a copy of the z-order, which changes with every window destroyed. One destruction can
// take others in the copy with it, so each handle is looked up again before use.
void DestroyOwnedWindows(WindowManager& manager, HWND owner)
{
    const std::vector<HWND> windows = manager.zOrder.Windows();
    for (HWND window : windows) {
        WindowRecord* record = manager.Find(window);
        if (record != nullptr && record->owner == owner) DestroyWindowTree(manager, window);
    }
}

}  // namespace

// Returns null if the class is unknown, the parent does not fit, WM_CREATE answers -1, or the
// window is gone by the end.
HWND CreateWindowFrom(WindowManager& manager, const CreateRequest& request)
{
    const WindowClass* windowClass = request.className != nullptr && !IS_INTRESOURCE(request.className)
                                         ? manager.classes.Find(request.className)
                                         : nullptr;
    if (windowClass == nullptr) return nullptr;
    // Find gives null for no parent, for the desktop and for an unknown handle. The next test lets
    // the first two pass and fails the third; the one after refuses a child without a real parent,
    // so a child of the desktop cannot be created.
    WindowRecord* parent = manager.Find(request.parent);
    if (request.parent != nullptr && parent == nullptr && request.parent != manager.Desktop()) return nullptr;
    if ((request.style & WS_CHILD) != 0 && parent == nullptr) return nullptr;

    WindowRecord* record = AddRecord(manager, request, *windowClass, parent);
    // Kept because the record may be gone once a window procedure has run.
    HWND window = record->handle;
    // Filled by position, with height before width and top before left. The handler sees the
    // placement already worked out, not CW_USEDEFAULT, and the requested style with WS_VISIBLE
    // still in it. The structure lives only as long as this call.
    CREATESTRUCT create { request.createParams, request.instance,          request.menuOrId,
                          request.parent,       record->rect.Height(),     record->rect.Width(),
                          record->rect.top,     record->rect.left,         static_cast<LONG>(request.style),
                          request.windowName,   windowClass->name.c_str(), request.exStyle };
    LRESULT created = SendMessage(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    // The WM_CREATE handler may have destroyed its own window.
    if (manager.Find(window) == nullptr) return nullptr;
    if (created == -1) {
        DestroyWindowTree(manager, window);
        return nullptr;
    }
    // Only a top-level window is activated when it is first shown.
    if ((request.style & WS_VISIBLE) != 0) ShowOrHide(manager, window, true, (request.style & WS_CHILD) == 0);
    return manager.Find(window) != nullptr ? window : nullptr;
}

// False for an unknown window, the desktop or one already being destroyed; true once the window is
// gone, even if a handler removed it on the way.
bool DestroyWindowTree(WindowManager& manager, HWND window)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || record->destroying) return false;
    // Set before any other step, since the steps below can lead back here for the same window.
    record->destroying = true;
    // Owned windows go while their owner still exists. Their handlers may remove the owner too,
    // hence the new lookup.
    DestroyOwnedWindows(manager, window);

    record = manager.Find(window);
    if (record == nullptr) return true;
    if (record->HasVisibleStyle()) {
        // Must be read before the bit is cleared, as IsShown tests that bit. A window inside a
        // hidden parent was not on screen, so nothing has to be uncovered for it.
        bool wasShown = manager.IsShown(*record);
        record->style &= ~WS_VISIBLE;
        if (wasShown) {
            if (!record->IsChild()) manager.compositor.LayoutChanged();
            Uncover(manager, *record);
        }
    }
    // Activation and focus move while the window still has its record; Forget would merely clear
    // them.
    if (manager.activeWindow == window) ActivateNextAfter(manager, window);
    DropFocusWithin(manager, window);
    if (manager.Find(window) != nullptr) SendDestroyMessages(manager, window);
    return true;
}

}  // namespace platform

// The system calls: CreateWindowEx, DestroyWindow, IsWindow, DefWindowProc.

using platform::CurrentWindowManager;
using platform::Rect;
using platform::WindowManager;
using platform::WindowRecord;

// The strings and createParams are passed on as pointers and have to stay valid until the call
// returns.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* createParams)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return nullptr;
    return platform::CreateWindowFrom(*manager, { exStyle, className, windowName, style, x, y, width, height, parent,
                                                  menuOrId, instance, createParams });
}

BOOL DestroyWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    if (manager == nullptr) return FALSE;
    return platform::DestroyWindowTree(*manager, window) ? TRUE : FALSE;
}

BOOL IsWindow(HWND window)
{
    WindowManager* manager = CurrentWindowManager();
    return manager != nullptr && manager->FindAny(window) != nullptr ? TRUE : FALSE;
}

// The default processing of window messages.

namespace {

// Answers 1 if the background was filled and 0 if not, which is the case for a class without a
// brush or a message without a context.
LRESULT EraseBackground(const WindowRecord& record, HDC dc)
{
    HBRUSH brush = record.windowClass != nullptr ? record.windowClass->background : nullptr;
    if (brush == nullptr || dc == nullptr) return 0;
    RECT client {};
    GetClientRect(record.handle, &client);
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT StoreText(WindowManager& manager, WindowRecord& record, const char* text)
{
    record.text = text != nullptr ? text : "";
    // Only the frame of a top-level window is repainted for its new text; a child's text is stored
    // and nothing more.
    if (!record.IsChild()) {
        platform::RepaintFrame(manager, record.handle);
        manager.compositor.LayoutChanged();
    }
    return TRUE;
}

LRESULT CopyText(const WindowRecord& record, WPARAM bufferSize, char* buffer)
{
    if (buffer == nullptr || bufferSize == 0) return 0;
    // The size was checked to be at least 1, so taking one off for the terminator cannot wrap.
    // With size 1 the result is an empty string and 0.
    std::size_t count = std::min(record.text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, record.text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

// The parent may choose the cursor first; then the class cursor of the
// window under the pointer in its client area, the arrow elsewhere.
LRESULT ChooseCursor(const WindowRecord& record, WPARAM wParam, LPARAM lParam)
{
    // If each parent also passes the message to DefWindowProc, the question climbs to the
    // top-level window, and the first nonzero answer on the way back settles it.
    if (record.IsChild() && SendMessage(record.parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
    if (reinterpret_cast<HWND>(wParam) != record.handle) return FALSE;  // asked on behalf of a child
    // The cast to short restores negative codes: a low word of 0xFFFF becomes -1, HTTRANSPARENT.
    LRESULT hit = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    if (hit == HTCLIENT) {
        HCURSOR cursor = record.windowClass != nullptr ? record.windowClass->cursor : nullptr;
        // Without a class cursor the current one stays as it is.
        if (cursor == nullptr) return FALSE;
        SetCursor(cursor);
        return TRUE;
    }
    SetCursor(platform::ArrowCursor());
    return FALSE;
}

LRESULT HitTest(const WindowManager& manager, const WindowRecord& record, LPARAM lParam)
{
    // Screen coordinates may be negative left of or above the origin, so each half is read as
    // signed: 0xFFF6 is -10, not 65526.
    platform::Point at { static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                         static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))) };
    Rect screen = manager.ScreenRect(record);
    if (!screen.Contains(at)) return HTNOWHERE;
    platform::Point local { at.x - screen.left, at.y - screen.top };
    platform::FrameMetrics frame = record.Frame();
    // Tested before the caption, so the close box wins wherever the two overlap. What is inside
    // the window but in none of the three areas counts as border.
    if (frame.CloseBox(screen.Width()).Contains(local)) return HTCLOSE;
    if (frame.Caption(screen.Width()).Contains(local)) return HTCAPTION;
    if (record.ClientArea().Contains(local)) return HTCLIENT;
    return HTBORDER;
}

// Goes through a paint cycle without drawing. EndPaint is called only if BeginPaint gave a
// context.
void Paint(HWND window)
{
    PAINTSTRUCT paint {};
    if (BeginPaint(window, &paint) != nullptr) EndPaint(window, &paint);
}

}  // namespace

// Answers 0 for messages it does not know and for a window that has no record, the desktop among
// them.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return 0;
    switch (message) {
    case WM_ERASEBKGND: return EraseBackground(*record, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: Paint(window); return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are masked off before the comparison, so SC_CLOSE with
        // some of them set still closes.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSKEYDOWN:
        // F4 with Alt takes the long way: WM_SYSCOMMAND to the top-level window, then WM_CLOSE,
        // then DestroyWindow. The procedure of that window can stop it at either message.
        if (wParam == VK_F4) SendMessage(manager->TopLevelOf(*record).handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SETTEXT: return StoreText(*manager, *record, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return CopyText(*record, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(record->text.size());
    case WM_SETCURSOR: return ChooseCursor(*record, wParam, lParam);
    case WM_NCHITTEST: return HitTest(*manager, *record, lParam);
    case WM_NCCREATE:
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
        return 0;
    case WM_MOUSEACTIVATE:
        if (record->IsChild()) {
            // The first parent with a nonzero answer decides; if none has one, the press
            // activates.
            if (LRESULT answer = SendMessage(record->parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
        }
        return MA_ACTIVATE;
    default: return 0;
    }
}
