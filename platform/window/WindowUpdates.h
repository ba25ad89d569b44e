#pragma once
// Update areas, erasing and frames. A window's update area is one rectangle
// in client coordinates; WM_PAINT is pending while it is not empty. Windows
// do not clip their children, so whatever a window erases or paints is made
// pending on the children above it as well. WindowUpdates.cpp also holds
// the painting calls (InvalidateRect, BeginPaint, EndPaint, GetDC, GetWindowDC).

#include <functional>
#include <optional>

#include "platform/gdi/DeviceContext.h"
#include "platform/window/WindowManager.h"

namespace platform {

// Adds an area (client coordinates) to the update areas of the window and of
// its children over it; `erase`: WM_ERASEBKGND first.
void InvalidateClient(WindowManager& manager, HWND window, const Rect& clientArea, bool erase);

// Repaints the frames and sends WM_ERASEBKGND (with a device context clipped
// to the area) to the window and to its shown descendants that lie in the
// area (surface coordinates), and makes WM_PAINT pending there. `skip` and
// what lies inside it are left out.
void EraseNow(WindowManager& manager, HWND window, const Rect& surfaceArea, HWND skip = nullptr);

// The whole window just came into view, moved or changed size. For a child,
// its area of the parent is erased, so that siblings above it stay on top.
void ExposeWindow(WindowManager& manager, HWND window);

// A top-level window no longer covers a screen area: the shown top-level
// windows below it are erased there.
void UncoverBelow(WindowManager& manager, HWND vacating, const Rect& screenArea);

// A child no longer covers an area of its parent (surface coordinates).
void UncoverInParent(WindowManager& manager, HWND child, const Rect& surfaceArea);

// The top-level z-order changed from `before`: where two shown windows
// changed places, the screen is composed again.
void DamageRestacked(WindowManager& manager, const std::vector<HWND>& before);

void RepaintFrame(WindowManager& manager, HWND window);

// The first shown window with a pending WM_PAINT that `accept` takes:
// top-level windows top first, each tree in painting order.
HWND FindWindowToPaint(const WindowManager& manager, const std::function<bool(HWND)>& accept);

// Where device contexts of windows draw: the window's top-level surface, the
// origin of its client area (or of its whole window rectangle) on that
// surface, and the visible clip.
std::optional<DcTarget> ClientDrawTarget(HWND window);  // GetDC, BeginPaint
std::optional<DcTarget> WindowDrawTarget(HWND window);  // GetWindowDC: frame included
DcTarget ScreenDrawTarget();                            // GetDC(nullptr): draws nothing visible

}  // namespace platform
