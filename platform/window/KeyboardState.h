#pragma once
// Which keys and mouse buttons are down, as far as the input taken from the
// queue so far tells (GetKeyState, in KeyboardState.cpp), and the MK_ flags
// of mouse messages.

#include <array>

#include "platform/backend/InputEvent.h"
#include "platform/win/WinTypes.h"

namespace platform {

class KeyboardState {
public:
    // Returns whether the key was down before.
    bool Press(unsigned virtualKey);
    void Release(unsigned virtualKey);
    // Shift, Ctrl and Alt as an event reports them, but for `eventKey`, the
    // key of the event itself.
    void Track(const KeyModifiers& modifiers, unsigned eventKey = 0);
    void PressButton(MouseButton button);
    void ReleaseButton(MouseButton button);

    bool IsDown(unsigned virtualKey) const;
    // GetKeyState: the top bit while down, the low bit toggled by each press.
    short State(unsigned virtualKey) const;
    WPARAM MouseKeyFlags() const;
    void Clear();

private:
    static constexpr std::size_t keyCount = 256;
    std::array<bool, keyCount> down_ {};
    std::array<bool, keyCount> toggled_ {};
};

}  // namespace platform
