#pragma once
// Signed 32-bit numbers kept as text in the settings file.

#include <cstdint>

// The key's text, cut to 31 characters, converted by ParseProfileNumber; defaultValue when the
// file, section or key is missing or the text does not convert.
std::int32_t ReadProfileNumber(const char* section, const char* key, std::int32_t defaultValue, const char* fileName);

// Writes the decimal text of value to the key of the saver's section of the settings file.
// True when it was written; false when the write failed (the file is then as it was).
bool WriteProfileNumber(const char* key, std::int32_t value);
