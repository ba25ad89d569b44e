#pragma once
// SDL keys as the system sees them: the virtual key of a key, the modifier
// flags, and the character a key press types.

#include <SDL.h>

#include <optional>

#include "platform/backend/InputEvent.h"

namespace platform {

// The virtual key of a key; nullopt for a key the system has no code for.
// Letters follow the keyboard layout (the key that types 'a' is 'A'); every
// other key goes by its place on the keyboard, as the system's codes do.
std::optional<unsigned> VirtualKeyOf(const SDL_Keysym& key);

KeyModifiers ModifiersOf(Uint16 sdlModifiers);

// The character a key press types (0: none). `text` is the text that SDL's
// text input reported for this press, or nullptr when it reported none; it
// wins over the US layout guessed from the key. Return, Backspace, Tab and
// Escape type their control characters; nothing is typed with Ctrl or Alt.
char CharacterOf(const SDL_Keysym& key, const char* text);

// The one Latin-1 character of a UTF-8 text; 0 for anything else (empty,
// several characters, a control character, beyond Latin-1, bad UTF-8).
char LatinCharacterOf(const char* utf8);

}  // namespace platform
