/*
 * Keeps a down flag and a toggle flag for each virtual key, with mouse buttons stored as keys
 * beside the rest. Input translation reports presses and releases, Track corrects the modifiers
 * from what an event says, and the query methods combine the flags. Codes outside the table are
 * ignored or read as up.
 */
#include "platform/window/KeyboardState.h"

#include "platform/win/WinApi.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowManager.h"

namespace platform {
namespace {

unsigned KeyOf(MouseButton button)
{
    switch (button) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

}  // namespace

bool KeyboardState::Press(unsigned virtualKey)
{
    if (virtualKey >= keyCount) return false;
    bool wasDown = down_[virtualKey];
    // Only the change from up to down toggles, so auto-repeat has no effect: press, repeat,
    // release, press leaves the toggle on, on, on, off.
    if (!wasDown) toggled_[virtualKey] = !toggled_[virtualKey];
    down_[virtualKey] = true;
    return wasDown;
}

void KeyboardState::Release(unsigned virtualKey)
{
    if (virtualKey < keyCount) down_[virtualKey] = false;
}

// Catches modifier changes that came without a key event of their own. The event's own key is
// skipped, as Press or Release has already recorded it.
void KeyboardState::Track(const KeyModifiers& modifiers, unsigned eventKey)
{
    auto follow = [this, eventKey](unsigned key, bool isDown) {
        if (key == eventKey) return;
        if (isDown && !down_[key]) Press(key);
        if (!isDown) Release(key);
    };
    follow(VK_SHIFT, modifiers.shift);
    follow(VK_CONTROL, modifiers.ctrl);
    follow(VK_MENU, modifiers.alt);
}

void KeyboardState::PressButton(MouseButton button)
{
    Press(KeyOf(button));
}
void KeyboardState::ReleaseButton(MouseButton button)
{
    Release(KeyOf(button));
}

bool KeyboardState::IsDown(unsigned virtualKey) const
{
    return virtualKey < keyCount && down_[virtualKey];
}

short KeyboardState::State(unsigned virtualKey) const
{
    if (virtualKey >= keyCount) return 0;
    // A key held since its first press gives 0x8001, which is negative as a short; after its
    // release it gives 1.
    unsigned state = (down_[virtualKey] ? 0x8000u : 0u) | (toggled_[virtualKey] ? 1u : 0u);
    return static_cast<short>(static_cast<unsigned short>(state));
}

WPARAM KeyboardState::MouseKeyFlags() const
{
    WPARAM flags = 0;
    if (IsDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (IsDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (IsDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (IsDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (IsDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

// Toggles are reset as well, not only the keys held down.
void KeyboardState::Clear()
{
    down_.fill(false);
    toggled_.fill(false);
}

}  // namespace platform

short GetKeyState(int virtualKey)
{
    platform::WindowManager* manager = platform::CurrentWindowManager();
    if (manager == nullptr || virtualKey < 0) return 0;
    return manager->keys.State(static_cast<unsigned>(virtualKey));
}
