#pragma once
// The state of the running window manager and the geometry of its windows.
// One WindowManager exists while the platform runs (platform/system starts
// and stops it); the system calls reach it through CurrentWindowManager().
//   NonClientTracker  a caption drag or close-box press being followed
//   WindowManager     the windows, classes, z-order, focus, queue, timers, pointer
// The operations on that state, each with its system calls, live in
// WindowLifecycle, WindowPlacement, ZOrder, WindowUpdates, Activation,
// MessageQueue, TimerList, InputRouter, KeyboardState, PointerState and Compositor.

#include <optional>
#include <vector>

#include "platform/backend/DisplayBackend.h"
#include "platform/window/Compositor.h"
#include "platform/window/KeyboardState.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PointerState.h"
#include "platform/window/TimerList.h"
#include "platform/window/WindowClassRegistry.h"
#include "platform/window/WindowTable.h"
#include "platform/window/ZOrder.h"

namespace platform {

// A left-button press on a window's caption or close box that the window
// manager follows itself until the button comes up: a caption press drags
// the window, a close-box press closes it when released over the box.
class NonClientTracker {
public:
    enum class Mode { None, Dragging, ClosePressed };

    void BeginDrag(HWND window, Point grabOffset)
    {
        mode_ = Mode::Dragging;
        window_ = window;
        grabOffset_ = grabOffset;
    }
    void BeginClosePress(HWND window)
    {
        mode_ = Mode::ClosePressed;
        window_ = window;
    }
    void End()
    {
        mode_ = Mode::None;
        window_ = nullptr;
    }

    Mode Tracking() const { return mode_; }
    HWND Window() const { return window_; }
    // Where the pointer grabbed the window, from its top-left corner.
    Point GrabOffset() const { return grabOffset_; }

private:
    Mode mode_ = Mode::None;
    HWND window_ = nullptr;
    Point grabOffset_;
};

class WindowManager {
public:
    explicit WindowManager(DisplayBackend& backend);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    DisplayBackend& backend;
    WindowClassRegistry classes;
    WindowTable windows;
    ZOrder zOrder { windows };
    MessageQueue queue;
    TimerList timers;
    KeyboardState keys;
    PointerState pointer;
    Compositor compositor;
    NonClientTracker nonClient;

    HWND activeWindow = nullptr;
    HWND focusWindow = nullptr;
    HWND captureWindow = nullptr;

    HWND Desktop() const { return desktop_; }
    Rect DesktopRect() const;

    // A window of the program: not the desktop, not stale.
    WindowRecord* Find(HWND window) const;
    // Also the desktop.
    WindowRecord* FindAny(HWND window) const { return windows.Find(window); }

    // Geometry. Window coordinates have their origin at the window
    // rectangle's top-left; surface coordinates at its top-level window's.
    WindowRecord& TopLevelOf(const WindowRecord& record) const;
    Point SurfaceOrigin(const WindowRecord& record) const;
    Point ClientSurfaceOrigin(const WindowRecord& record) const;
    Rect ScreenRect(const WindowRecord& record) const;
    Point ClientScreenOrigin(const WindowRecord& record) const;
    // Where the client area (or the whole window) can be seen on the surface:
    // clipped by every ancestor's client area; empty when it is not shown.
    Rect VisibleSurfaceArea(const WindowRecord& record, bool wholeWindow) const;

    // The window and all its ancestors have WS_VISIBLE.
    bool IsShown(const WindowRecord& record) const;
    // Neither the window nor any ancestor is disabled.
    bool TakesInput(const WindowRecord& record) const;
    // The window is `ancestor` or lies inside it.
    bool IsWithin(HWND window, HWND ancestor) const;

    // The top-level windows that are shown, top first.
    std::vector<WindowRecord*> ShownTopLevels() const;
    // The window and its descendants, parents before children, each sibling
    // list from the bottom of the z-order up: the order of painting.
    std::vector<HWND> PaintOrder(HWND window) const;

    // Forgets every window, class, timer and message without a message to anyone.
    void Clear();

private:
    HWND desktop_ = nullptr;
};

// nullptr while the platform is not running.
WindowManager* CurrentWindowManager();
// The running manager's record of a window of the program (not the desktop);
// nullptr when the platform is not running or the handle names no window.
WindowRecord* ProgramWindow(HWND window);
// Installing nullptr keeps the outgoing manager's termination code for TerminationExitCode.
void InstallWindowManager(WindowManager* manager);

// Set once the backend has reported InputEvent::Kind::Terminate: WM_QUIT has
// been posted, every message loop (modal ones included) ends, and the runner
// reports this exit code instead of the program's own. After the platform
// stops, the code of the session that ended.
std::optional<int> TerminationExitCode();

}  // namespace platform
