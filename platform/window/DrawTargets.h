#pragma once
// Where device contexts of windows draw: the window manager resolves a window
// to its top-level surface, the origin of its client area (or of its whole
// window rectangle) on that surface, and the visible clip.

#include <optional>

#include "platform/gdi/DeviceContext.h"

namespace platform {

std::optional<DcTarget> ClientDrawTarget(HWND window);  // GetDC, BeginPaint
std::optional<DcTarget> WindowDrawTarget(HWND window);  // GetWindowDC: frame included
DcTarget ScreenDrawTarget();                           // GetDC(nullptr): draws nothing visible

}  // namespace platform
