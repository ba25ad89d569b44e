#pragma once
// Input events for the tests to queue on a FakeDisplay; positions in screen
// coordinates.

#include "platform/backend/InputEvent.h"

namespace testsupport {

platform::InputEvent MoveTo(int x, int y);
platform::InputEvent Press(int x, int y, platform::MouseButton button = platform::MouseButton::Left);
platform::InputEvent Release(int x, int y, platform::MouseButton button = platform::MouseButton::Left);
platform::InputEvent KeyDown(unsigned virtualKey, char character = 0, platform::KeyModifiers modifiers = {});
platform::InputEvent KeyUp(unsigned virtualKey, platform::KeyModifiers modifiers = {});
platform::InputEvent Terminate(int exitCode);

}  // namespace testsupport
