// The default processing of window messages.

#include <algorithm>
#include <cstring>

#include "platform/win/WinApi.h"
#include "platform/resource/CursorTable.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowManager.h"
#include "platform/window/WindowUpdates.h"

using platform::CurrentWindowManager;
using platform::Rect;
using platform::WindowManager;
using platform::WindowRecord;

namespace {

LRESULT EraseBackground(const WindowRecord& record, HDC dc)
{
    HBRUSH brush = record.windowClass != nullptr ? record.windowClass->background : nullptr;
    // 0 reports that the background was not erased.
    if (brush == nullptr || dc == nullptr) return 0;
    RECT client {};
    GetClientRect(record.handle, &client);
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT StoreText(WindowManager& manager, WindowRecord& record, const char* text)
{
    record.text = text != nullptr ? text : "";
    if (!record.IsChild()) {
        platform::RepaintFrame(manager, record.handle);
        // The caption is part of what a present hands to the display, so a present is due even if
        // no pixel changed.
        manager.compositor.LayoutChanged();
    }
    return TRUE;
}

LRESULT CopyText(const WindowRecord& record, WPARAM bufferSize, char* buffer)
{
    if (buffer == nullptr || bufferSize == 0) return 0;
    // One byte is kept for the terminator, and the zero size refused above would wrap around here.
    // "Hello" into 4 bytes stores "Hel" and returns 3.
    std::size_t count = std::min(record.text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, record.text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

// The parent may choose the cursor first; then the class cursor of the
// window under the pointer in its client area, the arrow elsewhere.
LRESULT ChooseCursor(const WindowRecord& record, WPARAM wParam, LPARAM lParam)
{
    // Each parent with default processing asks its own parent first, so the outermost window
    // decides first. wParam keeps naming the original window, which makes those parents return
    // FALSE below unless they handle the message themselves.
    if (record.IsChild() && SendMessage(record.parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
    if (reinterpret_cast<HWND>(wParam) != record.handle) return FALSE;  // asked on behalf of a child
    LRESULT hit = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    if (hit == HTCLIENT) {
        HCURSOR cursor = record.windowClass != nullptr ? record.windowClass->cursor : nullptr;
        // Without a class cursor the current one is left alone.
        if (cursor == nullptr) return FALSE;
        SetCursor(cursor);
        return TRUE;
    }
    SetCursor(platform::ArrowCursor());
    return FALSE;
}

LRESULT HitTest(const WindowManager& manager, const WindowRecord& record, LPARAM lParam)
{
    // The casts to short keep the sign: 0xFFFF is -1, a point left of or above the screen's
    // origin.
    platform::Point at { static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                         static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))) };
    Rect screen = manager.ScreenRect(record);
    if (!screen.Contains(at)) return HTNOWHERE;
    platform::Point local { at.x - screen.left, at.y - screen.top };
    platform::FrameMetrics frame = record.Frame();
    // The order settles overlaps: a point in both the close box and the caption counts as the
    // close box.
    if (frame.CloseBox(screen.Width()).Contains(local)) return HTCLOSE;
    if (frame.Caption(screen.Width()).Contains(local)) return HTCAPTION;
    if (record.ClientArea().Contains(local)) return HTCLIENT;
    return HTBORDER;
}

void Paint(HWND window)
{
    PAINTSTRUCT paint {};
    // Draws nothing itself, but the pair validates the update region; otherwise WM_PAINT would
    // keep coming.
    if (BeginPaint(window, &paint) != nullptr) EndPaint(window, &paint);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowManager* manager = CurrentWindowManager();
    WindowRecord* record = manager != nullptr ? manager->Find(window) : nullptr;
    if (record == nullptr) return 0;
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(*record, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for the system, so they are masked
        // off before comparing.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSKEYDOWN:
        // The key may arrive at a focused child, but it is the top-level window that closes. The
        // request passes through WM_SYSCOMMAND and WM_CLOSE before DestroyWindow(), so a window
        // procedure can stop it at either message.
        if (wParam == VK_F4) SendMessage(manager->TopLevelOf(*record).handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SETTEXT:
        return StoreText(*manager, *record, reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return CopyText(*record, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(record->text.size());
    case WM_SETCURSOR:
        return ChooseCursor(*record, wParam, lParam);
    case WM_NCHITTEST:
        return HitTest(*manager, *record, lParam);
    case WM_NCCREATE:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ACTIVATE:
        // ActivateWindow has already made this window active when it sends the message, so
        // SetFocus() does not start another activation.
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
        return 0;
    case WM_MOUSEACTIVATE:
        if (record->IsChild()) {
            // A nonzero answer from the parent wins; zero leaves the decision to the default here.
            if (LRESULT answer = SendMessage(record->parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
        }
        return MA_ACTIVATE;
    default:
        return 0;
    }
}
