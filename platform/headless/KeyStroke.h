#pragma once
// One key press of the headless script: the virtual key, the modifiers held
// and the character the key types. `key` names it ("Shift+F1", "Return", "a");
// `type` turns each character of its text into one, as a US keyboard does.

#include <optional>
#include <string_view>

#include "platform/backend/InputEvent.h"

namespace platform {

struct KeyStroke {
    unsigned virtualKey = 0;
    KeyModifiers modifiers;
    char character = 0;  // 0: the key types nothing
};

// A key name with any of the prefixes "Shift+", "Ctrl+" and "Alt+", matched
// without regard to case. nullopt for an unknown name or a repeated prefix.
std::optional<KeyStroke> ParseKeyName(std::string_view name);

// The key (and Shift) that types a printable ASCII character on a US keyboard.
std::optional<KeyStroke> KeyForCharacter(char c);

}  // namespace platform
