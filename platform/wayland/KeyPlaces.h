#pragma once
// Keys by their place on the keyboard (Linux input codes, as Wayland
// compositors send them) as the system's virtual keys. Letters follow the
// layout instead (see XkbKeyboard.h); every other key goes by its place.

#include <cstdint>
#include <optional>

namespace platform {

// The virtual key of the key at that place; nullopt for a letter's place
// or a key the system has no code for. Keypad keys give digits with Num
// Lock on and move without it.
std::optional<unsigned> VirtualKeyOfPlace(std::uint32_t code, bool numLock);

// The control character that the key types (Return, Escape, Backspace,
// Tab), or 0.
char ControlCharacterOfPlace(std::uint32_t code);

}  // namespace platform
