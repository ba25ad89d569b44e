#pragma once
// Turns the backend's input events into the system's messages at the moment
// retrieval reaches them:
//   pointer events  WM_MOUSEMOVE and the button messages to the capture window
//                   or the window under the pointer (WM_NCHITTEST decides;
//                   HTTRANSPARENT passes the point on), with client coordinates
//                   and MK_ flags; WM_SETCURSOR before them; a press activates
//                   an inactive top-level window unless WM_MOUSEACTIVATE
//                   answers MA_NOACTIVATE(ANDEAT); presses on a caption or a
//                   close box are handled here and give no message
//   key events      WM_KEYDOWN/WM_KEYUP (WM_SYSKEYDOWN/WM_SYSKEYUP with Alt) to
//                   the focus window, else the active window; the character
//                   the key types rides in the scan-code bits 16-23 of lParam
//   window events   ActivateWindow and CloseWindow act on the window at once;
//                   ExposeWindow erases the area and makes WM_PAINT pending
// Input for a window that is disabled, or inside a disabled window, and input
// over no window of the program is dropped.

#include <optional>

#include "platform/window/WindowManager.h"

namespace platform {

std::optional<MSG> TranslateInput(WindowManager& manager, const InputEvent& event);

// The character a key message carries for TranslateMessage (0: none).
char CharacterOfKeyMessage(LPARAM lParam);

}  // namespace platform
