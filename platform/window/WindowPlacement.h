#pragma once
// Showing, hiding, moving, sizing and restacking windows, with what the
// system does around it: the area a window leaves is erased on the windows
// below it, a window that comes into view or changes size is erased and made
// pending for WM_PAINT, and WM_SHOWWINDOW, WM_MOVE and WM_SIZE are sent.

#include "platform/window/WindowManager.h"

namespace platform {

// Returns whether the window had WS_VISIBLE before. Showing a top-level
// window with `activate` activates it.
bool ShowOrHide(WindowManager& manager, HWND window, bool show, bool activate);

// `rect`: in the parent's client coordinates, or the screen's for top-level windows.
void PlaceWindow(WindowManager& manager, HWND window, const Rect& rect);

// insertAfter: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling.
void Restack(WindowManager& manager, HWND window, HWND insertAfter);

// The window no longer covers where it was: erases the windows there.
void Uncover(WindowManager& manager, const WindowRecord& record);

}  // namespace platform
