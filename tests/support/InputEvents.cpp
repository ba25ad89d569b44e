/*
 * Builds the input events that tests queue, each function handing back a fresh event by value. The
 * pointer events are layered: a press is a move with a button added, and a release is a press with
 * its kind changed, so all three carry the position alike. Fields a function does not set keep
 * their InputEvent defaults.
 */
#include "tests/support/InputEvents.h"

namespace testsupport {

using platform::InputEvent;

InputEvent MoveTo(int x, int y)
{
    InputEvent event;
    event.kind = InputEvent::Kind::PointerMove;
    event.position = { x, y };
    return event;
}

InputEvent Press(int x, int y, platform::MouseButton button)
{
    InputEvent event = MoveTo(x, y);
    event.kind = InputEvent::Kind::ButtonDown;
    event.button = button;
    return event;
}

InputEvent Release(int x, int y, platform::MouseButton button)
{
    InputEvent event = Press(x, y, button);
    event.kind = InputEvent::Kind::ButtonUp;
    return event;
}

InputEvent KeyDown(unsigned virtualKey, char character, platform::KeyModifiers modifiers)
{
    InputEvent event;
    event.kind = InputEvent::Kind::KeyDown;
    event.virtualKey = virtualKey;
    event.character = character;
    event.modifiers = modifiers;
    return event;
}

InputEvent KeyUp(unsigned virtualKey, platform::KeyModifiers modifiers)
{
    // Character 0, since a key release types nothing.
    InputEvent event = KeyDown(virtualKey, 0, modifiers);
    event.kind = InputEvent::Kind::KeyUp;
    return event;
}

InputEvent Terminate(int exitCode)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Terminate;
    event.exitCode = exitCode;
    return event;
}

}  // namespace testsupport
