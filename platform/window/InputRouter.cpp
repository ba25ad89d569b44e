/*
 * Takes one backend event at a time and either acts on it or turns it into a message for the
 * caller to deliver. Pointer events update the pointer and button state, then go to a running
 * caption drag or close-box press, or else through capture or hit testing to a window. Key events
 * update the key state and go to the focus or active window. Window procedures run in the middle
 * of this work and may destroy windows, so records are looked up again by handle after messages
 * are sent.
 */
#include "platform/window/InputRouter.h"

#include "platform/win/WinApi.h"
#include "platform/window/Activation.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowPlacement.h"
#include "platform/window/WindowUpdates.h"

namespace platform {
namespace {

constexpr int characterShift = 16;
constexpr LPARAM altFlag = LPARAM { 1 } << 29;
constexpr LPARAM wasDownFlag = LPARAM { 1 } << 30;
// Shifted as an unsigned value, since bit 31 is the sign bit of a 32-bit integer.
constexpr LPARAM releasedFlag = static_cast<LPARAM>(std::uint32_t { 1 } << 31);

// Stamps the message with the current time and the last pointer position, for key messages too.
MSG MakeMessage(WindowManager& manager, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Point at = manager.pointer.Position();
    return { window, message, wParam, lParam, static_cast<DWORD>(manager.backend.NowMs()), { at.x, at.y } };
}

// The window under a screen point, as mouse input finds it, and its hit-test code.
struct PointerHit {
    HWND window = nullptr;
    LRESULT code = 0;
};

// Searches depth first: children are asked before their parent, and the first that accepts the
// point wins. Disabled windows are found as well; TranslatePointer then drops the input instead of
// letting it fall through to a window behind.
PointerHit HitWithin(WindowManager& manager, HWND window, Point screen)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || !record->HasVisibleStyle()) return {};
    Rect screenRect = manager.ScreenRect(*record);
    if (!screenRect.Contains(screen)) return {};
    // Children are searched only for points in the client area; a point on the frame belongs to
    // this window.
    if (record->ClientArea().Offset(screenRect.left, screenRect.top).Contains(screen)) {
        // A copy, because the hit tests below run window procedures that may change the list of
        // children.
        const std::vector<HWND> children = record->children;
        for (HWND child : children) {
            PointerHit hit = HitWithin(manager, child, screen);
            if (hit.window != nullptr) return hit;
        }
    }
    LRESULT code = SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    // An empty result sends the caller on to the next sibling, and after the last one to the
    // parent. A window destroyed by its own hit test counts as not hit.
    if (code == HTTRANSPARENT || manager.Find(window) == nullptr) return {};
    return { window, code };
}

PointerHit WindowAtPoint(WindowManager& manager, Point screen)
{
    const std::vector<HWND> windows = manager.zOrder.Windows();
    for (HWND window : windows) {
        PointerHit hit = HitWithin(manager, window, screen);
        if (hit.window != nullptr) return hit;
    }
    return {};
}

UINT ButtonMessage(MouseButton button, bool down)
{
    switch (button) {
    case MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
    return WM_LBUTTONDOWN;
}

// A press or a drag that the window manager follows itself.
void FollowNonClient(WindowManager& manager, const InputEvent& event)
{
    HWND window = manager.nonClient.Window();
    WindowRecord* record = manager.Find(window);
    bool leftUp = event.kind == InputEvent::Kind::ButtonUp && event.button == MouseButton::Left;
    if (record == nullptr) {
        manager.nonClient.End();
        return;
    }
    if (manager.nonClient.Tracking() == NonClientTracker::Mode::Dragging) {
        Point grab = manager.nonClient.GrabOffset();
        // The grab offset keeps the same spot of the caption under the pointer. A window at (100,
        // 50) pressed at (130, 58) has the offset (30, 8); with the pointer at (200, 100) it moves
        // to (170, 92). The size stays.
        Rect moved = Rect::FromSize(event.position.x - grab.x, event.position.y - grab.y, record->rect.Width(),
                                    record->rect.Height());
        PlaceWindow(manager, window, moved);
        // The release comes after the move, so the window ends up where the button was let go.
        if (leftUp) manager.nonClient.End();
        return;
    }
    // A close-box press swallows all pointer events until the left button is released; only a
    // release over the box closes.
    if (!leftUp) return;
    bool overBox = record->Frame()
                       .CloseBox(record->rect.Width())
                       .Offset(record->rect.left, record->rect.top)
                       .Contains(event.position);
    // Ended before the message is sent: a handler that retrieves input itself would otherwise
    // still find the press being tracked.
    manager.nonClient.End();
    if (overBox && manager.TakesInput(*record)) {
        SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(event.position.x, event.position.y));
    }
}

// Records what FollowNonClient needs for the events that follow. Only captions and close boxes of
// top-level windows start something; other codes are ignored.
void BeginNonClient(WindowManager& manager, HWND window, LRESULT code, Point screen)
{
    WindowRecord* record = manager.Find(window);
    if (record == nullptr || record->IsChild()) return;
    if (code == HTCAPTION) {
        manager.nonClient.BeginDrag(window, { screen.x - record->rect.left, screen.y - record->rect.top });
    } else if (code == HTCLOSE) {
        manager.nonClient.BeginClosePress(window);
    }
}

// A press on a window of an inactive top-level window asks it with
// WM_MOUSEACTIVATE whether to activate. Returns false when the press is to
// be dropped.
bool ActivateOnPress(WindowManager& manager, const WindowRecord& record, LRESULT hitCode, UINT message)
{
    // Both handles are taken now, as the record may be gone once the window has answered.
    HWND window = record.handle;
    HWND top = manager.TopLevelOf(record).handle;
    if (manager.activeWindow == top) return true;
    LRESULT answer = SendMessage(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hitCode, message));
    // Activation and delivery are decided separately: MA_ACTIVATEANDEAT activates but drops the
    // press, MA_NOACTIVATE does the reverse. An answer of 0, as from a window without a procedure,
    // activates and delivers.
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT && manager.Find(top) != nullptr) {
        ActivateWindow(manager, top, WA_CLICKACTIVE);
    }
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

std::optional<MSG> TranslatePointer(WindowManager& manager, const InputEvent& event)
{
    bool move = event.kind == InputEvent::Kind::PointerMove;
    bool down = event.kind == InputEvent::Kind::ButtonDown;
    // Position and buttons are recorded before any return, so the state stays right for events
    // that give no message. It also means that WM_LBUTTONDOWN carries MK_LBUTTON and WM_LBUTTONUP
    // does not.
    manager.pointer.SetPosition(event.position);
    if (down) manager.keys.PressButton(event.button);
    if (event.kind == InputEvent::Kind::ButtonUp) manager.keys.ReleaseButton(event.button);
    if (manager.nonClient.Tracking() != NonClientTracker::Mode::None) {
        FollowNonClient(manager, event);
        return std::nullopt;
    }

    UINT message = move ? WM_MOUSEMOVE : ButtonMessage(event.button, down);
    bool captured = manager.Find(manager.captureWindow) != nullptr;
    // With a capture, the point counts as client area wherever it lies: no hit test, activation or
    // WM_SETCURSOR takes place. A capture window that no longer exists is ignored.
    PointerHit hit = captured ? PointerHit { manager.captureWindow, HTCLIENT } : WindowAtPoint(manager, event.position);
    WindowRecord* record = manager.Find(hit.window);
    if (record == nullptr || !manager.TakesInput(*record)) return std::nullopt;

    // An eaten press still sets the cursor below before it is dropped.
    bool eaten = !captured && down && !ActivateOnPress(manager, *record, hit.code, message);
    if (!captured && (move || down) && manager.Find(hit.window) != nullptr) {
        SendMessage(hit.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(hit.window), MAKELPARAM(hit.code, message));
    }
    record = manager.Find(hit.window);
    if (record == nullptr || eaten) return std::nullopt;
    if (hit.code != HTCLIENT) {
        if (down && event.button == MouseButton::Left) BeginNonClient(manager, hit.window, hit.code, event.position);
        return std::nullopt;
    }
    // Under capture the coordinates can be negative: a pointer at (90, 40) with the client origin
    // at (100, 50) gives (-10, -10), packed as two 16-bit halves.
    Point origin = manager.ClientScreenOrigin(*record);
    LPARAM at = MAKELPARAM(event.position.x - origin.x, event.position.y - origin.y);
    return MakeMessage(manager, hit.window, message, manager.keys.MouseKeyFlags(), at);
}

std::optional<MSG> TranslateKey(WindowManager& manager, const InputEvent& event)
{
    bool up = event.kind == InputEvent::Kind::KeyUp;
    unsigned key = event.virtualKey;
    // Read before Press changes it; this is what tells an auto-repeat from a first press.
    bool wasDown = manager.keys.IsDown(key);
    if (up) {
        manager.keys.Release(key);
    } else {
        manager.keys.Press(key);
    }
    manager.keys.Track(event.modifiers, key);

    // The Alt key itself counts as a system key even if the event's modifiers do not report Alt,
    // as may happen on its release.
    bool system = event.modifiers.alt || key == VK_MENU;
    UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
    HWND target = manager.focusWindow != nullptr ? manager.focusWindow : manager.activeWindow;
    WindowRecord* record = manager.Find(target);
    if (record == nullptr || !manager.TakesInput(*record)) return std::nullopt;

    // Starts with a repeat count of 1. A first press that types 'a' (0x61) gives 0x00610001;
    // releasing a held key without Alt gives 0xC0000001.
    LPARAM lParam = 1;
    // The step through unsigned char keeps characters above 0x7F from extending their sign into
    // the flag bits.
    if (!up) lParam |= static_cast<LPARAM>(static_cast<unsigned char>(event.character)) << characterShift;
    if (event.modifiers.alt) lParam |= altFlag;
    if (wasDown) lParam |= wasDownFlag;
    if (up) lParam |= releasedFlag;
    return MakeMessage(manager, target, message, key, lParam);
}

// The window to activate for a request on `record`: itself, or while it is
// disabled (behind a modal dialog) the top shown window it owns that takes input.
HWND ActivationTarget(WindowManager& manager, const WindowRecord& record)
{
    if (manager.TakesInput(record)) return record.handle;
    for (HWND window : manager.zOrder.Windows()) {
        const WindowRecord* owned = manager.Find(window);
        if (owned == nullptr || !owned->HasVisibleStyle() || !manager.TakesInput(*owned)) continue;
        // Climbs the whole chain of owners, so nested dialogs work: if A owns B and B owns C, with
        // A and B disabled, a request on A activates C.
        for (const WindowRecord* owner = manager.Find(owned->owner); owner != nullptr;
             owner = manager.Find(owner->owner)) {
            if (owner == &record) return window;
        }
    }
    return nullptr;
}

void ActOnWindow(WindowManager& manager, const InputEvent& event)
{
    WindowRecord* record = manager.windows.FindBySerial(event.windowId);
    // The serial may outlive its window, and child windows are not addressed by these events.
    if (record == nullptr || manager.Find(record->handle) == nullptr || record->IsChild()) return;
    if (event.kind == InputEvent::Kind::WindowPlaced) {
        // Where the user sees it, so that the pointer's positions land on it.
        Rect placed = Rect::FromSize(event.position.x, event.position.y, record->rect.Width(), record->rect.Height());
        PlaceWindow(manager, record->handle, placed);
    } else if (event.kind == InputEvent::Kind::ActivateWindow) {
        if (HWND target = ActivationTarget(manager, *record)) ActivateWindow(manager, target, WA_ACTIVE);
    } else if (event.kind == InputEvent::Kind::ExposeWindow) {
        // Erased with the class brush and painted, as the system does for an uncovered area.
        EraseNow(manager, record->handle, event.area.Offset(-record->rect.left, -record->rect.top));
    } else if (manager.TakesInput(*record)) {
        SendMessage(record->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

}  // namespace

// Undoes the packing in TranslateKey; the mask removes the flag bits above the character.
char CharacterOfKeyMessage(LPARAM lParam)
{
    return static_cast<char>((static_cast<std::uintptr_t>(lParam) >> characterShift) & 0xFF);
}

// An empty result means that there is no message to deliver, not that nothing happened: window
// events have already taken effect by then.
std::optional<MSG> TranslateInput(WindowManager& manager, const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp: return TranslatePointer(manager, event);
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: return TranslateKey(manager, event);
    case InputEvent::Kind::ActivateWindow:
    case InputEvent::Kind::CloseWindow:
    case InputEvent::Kind::ExposeWindow:
    case InputEvent::Kind::WindowPlaced: ActOnWindow(manager, event); return std::nullopt;
    case InputEvent::Kind::Deactivate: DeactivateProgram(manager); return std::nullopt;
    case InputEvent::Kind::DisplaysChanged: FollowDisplays(manager); return std::nullopt;
    case InputEvent::Kind::Terminate: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform
