#pragma once
// The keyboard as the compositor describes it (an XKB keymap, its
// modifier state) and its keys as the platform's key events: the virtual
// key (letters by what they type, other keys by their place, see
// KeyPlaces.h), the modifiers, and the Latin-1 character a press types.

#include <cstdint>
#include <optional>

#include "platform/backend/InputEvent.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform {

class XkbKeyboard {
public:
    XkbKeyboard();
    ~XkbKeyboard();
    XkbKeyboard(const XkbKeyboard&) = delete;
    XkbKeyboard& operator=(const XkbKeyboard&) = delete;

    // The keymap in XKB's text form; false (the old one kept) when it cannot be read.
    bool SetKeymap(const char* text);
    void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    // A key pressed or released, by its Linux input code; nullopt for a key
    // the system has no code for, or before a keymap came.
    std::optional<InputEvent> Key(std::uint32_t code, bool pressed) const;
    // Whether the keymap lets the key repeat while held (not the modifiers).
    bool Repeats(std::uint32_t code) const;

private:
    std::optional<unsigned> VirtualKeyOf(std::uint32_t code) const;
    char CharacterOf(std::uint32_t code) const;
    bool ModifierActive(const char* name) const;

    xkb_context* context_;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

}  // namespace platform
