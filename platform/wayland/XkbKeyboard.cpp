/*
 * Translates Linux key codes into key events using a compiled XKB keymap and its modifier state.
 * SetKeymap must succeed before Key yields anything, and SetModifiers then keeps the state
 * current, so an event reflects the modifiers last received. The private helpers read state_
 * without a null check and rely on Key having made it.
 */
#include "platform/wayland/XkbKeyboard.h"

#include <xkbcommon/xkbcommon.h>

#include "platform/wayland/KeyPlaces.h"

namespace platform {
namespace {

// XKB numbers keys as the Linux input codes plus 8.
constexpr std::uint32_t xkbCodeOffset = 8;

}  // namespace

XkbKeyboard::XkbKeyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

XkbKeyboard::~XkbKeyboard()
{
    // The xkbcommon unref calls accept null, so this also works when no keymap was ever set.
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

bool XkbKeyboard::SetKeymap(const char* text)
{
    if (context_ == nullptr) return false;
    xkb_keymap* keymap = xkb_keymap_new_from_string(context_, text, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) return false;
    xkb_state* state = xkb_state_new(keymap);
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return false;
    }
    // The old pair is dropped only after both new objects exist, so a failure above leaves keymap
    // and state matching. The new state starts with no modifiers active.
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
    return true;
}

void XkbKeyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                               std::uint32_t group)
{
    // The compositor sends one effective layout, passed as the locked layout with the other two at
    // 0.
    if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

std::optional<InputEvent> XkbKeyboard::Key(std::uint32_t code, bool pressed) const
{
    if (state_ == nullptr) return std::nullopt;
    std::optional<unsigned> virtualKey = VirtualKeyOf(code);
    if (!virtualKey) return std::nullopt;
    InputEvent event;
    event.kind = pressed ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    event.virtualKey = *virtualKey;
    event.modifiers.shift = ModifierActive(XKB_MOD_NAME_SHIFT);
    event.modifiers.ctrl = ModifierActive(XKB_MOD_NAME_CTRL);
    event.modifiers.alt = ModifierActive(XKB_MOD_NAME_ALT);
    event.character = pressed ? CharacterOf(code) : 0;
    return event;
}

bool XkbKeyboard::Repeats(std::uint32_t code) const
{
    return keymap_ != nullptr && xkb_keymap_key_repeats(keymap_, code + xkbCodeOffset) != 0;
}

std::optional<unsigned> XkbKeyboard::VirtualKeyOf(std::uint32_t code) const
{
    xkb_keysym_t symbol = xkb_state_key_get_one_sym(state_, code + xkbCodeOffset);
    // Shift or Caps Lock changes the symbol's case, so both ranges map to capitals: 'q' (0x71) and
    // 'Q' both give 0x51.
    if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z) return static_cast<unsigned>(symbol - XKB_KEY_a + 'A');
    if (symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z) return static_cast<unsigned>(symbol - XKB_KEY_A + 'A');
    return VirtualKeyOfPlace(code, ModifierActive(XKB_MOD_NAME_NUM));
}

// Nothing is typed with Ctrl or Alt; beyond Latin-1 nothing either.
char XkbKeyboard::CharacterOf(std::uint32_t code) const
{
    if (ModifierActive(XKB_MOD_NAME_CTRL) || ModifierActive(XKB_MOD_NAME_ALT)) return 0;
    // Control characters go first, because the Latin-1 test below would reject them.
    if (char control = ControlCharacterOfPlace(code)) return control;
    std::uint32_t typed = xkb_state_key_get_utf32(state_, code + xkbCodeOffset);
    // Leaves out both control ranges and DEL: U+00E9 passes as byte 0xE9, while U+20AC gives 0.
    bool latin = (typed >= 0x20 && typed < 0x7F) || (typed >= 0xA0 && typed <= 0xFF);
    return latin ? static_cast<char>(typed) : 0;
}

bool XkbKeyboard::ModifierActive(const char* name) const
{
    // The call returns -1 for a modifier the keymap lacks; the comparison treats that as inactive.
    return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
}

}  // namespace platform
