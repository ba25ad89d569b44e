#pragma once
// An input event as a display backend reports it, before the window manager
// turns it into the system's messages. Positions are in screen coordinates.

#include <cstdint>

#include "platform/gfx/Rect.h"

namespace platform {

enum class MouseButton { Left, Right, Middle };

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct InputEvent {
    enum class Kind {
        PointerMove,      // position
        ButtonDown,       // position, button
        ButtonUp,         // position, button
        KeyDown,          // virtualKey, modifiers, character
        KeyUp,            // virtualKey, modifiers
        ActivateWindow,   // windowId: the user brought that top-level window forward
        CloseWindow,      // windowId: the user asked that top-level window to close
        ExposeWindow,     // windowId, area: the display lost that part of the top-level window
        Deactivate,       // another program took the keyboard: no window of ours is active
        WindowPlaced,     // windowId, position: a window manager moved that top-level window there
        DisplaysChanged,  // displays came, went or changed size: Display() tells the new measures
        Terminate,        // the session is over (script ended, display gone): stop the program
    };

    Kind kind = Kind::PointerMove;
    Point position;
    MouseButton button = MouseButton::Left;
    unsigned virtualKey = 0;  // VK_ code; letters and digits are their upper-case ASCII codes
    KeyModifiers modifiers;
    char character = 0;  // the character the key types (0: none); TranslateMessage posts it
    std::uint32_t windowId = 0;
    Rect area;         // ExposeWindow: what to erase and repaint, in screen coordinates
    int exitCode = 0;  // Terminate: the exit status the runner reports
};

}  // namespace platform
