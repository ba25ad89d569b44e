#pragma once
// Showing, hiding, moving, sizing and restacking windows, with what the
// system does around it: the area a window leaves is erased on the windows
// below it, a window that comes into view or changes size is erased and made
// pending for WM_PAINT, and WM_SHOWWINDOW, WM_MOVE and WM_SIZE are sent.
// WindowPlacement.cpp also holds the calls on showing, places and
// coordinates: ShowWindow, MoveWindow, SetWindowPos, the window and client
// rectangles, coordinate conversion, the desktop and the screen size.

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

// Displays that came, went or changed size. The desktop window takes the
// backend's new desktop rectangle and the screen its new size; a popup that
// covered the whole desktop before (the saver) is moved and sized over the
// new one at once, so that no part of the desktop shows beside it. Windows
// created later see the new measures (a dialog centred on the screen is
// centred on the primary display as it is now).
void FollowDisplays(WindowManager& manager);

}  // namespace platform
