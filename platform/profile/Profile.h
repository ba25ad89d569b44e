#pragma once
// Profile (INI) files under the system's names.
//
// Files are named without a directory ("CONTROL.INI") and live in $POLYDRA_PROFILE_DIR, else
// $XDG_CONFIG_HOME/polydra, else ~/.config/polydra. A name with a '/' in it, or "." or "..",
// is refused: reads give the default and writes fail. Section and key names match without
// regard to ASCII case; blanks around names and values are trimmed; values come back verbatim.
// The first of duplicate sections or keys counts.

#include "platform/win/WinTypes.h"

// Copies the key's value, or defaultText where the file, section or key is missing, into buffer:
// at most bufferSize - 1 characters and a terminating NUL. Returns the characters copied.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int bufferSize, const char* fileName);

// The leading decimal number of the key's value, with an optional sign (0 where the value
// starts with no number; saturated at the int range), or defaultValue where the key is missing.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);

// Sets the key's value, creating the file, section and key as needed and keeping every other
// byte of the file. The file is replaced atomically; a new one is readable by its owner only.
// FALSE when the write failed (the old file is then left as it was) or when a name or the
// value cannot be held in the file (a line break, a '=' in a key, a ']' in a section name).
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);
