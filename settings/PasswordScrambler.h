#pragma once
// The one form in which passwords are kept and compared: a scrambled text of the same length,
// printable characters 33 to 126 only. A typed password is checked by scrambling it and
// comparing the two scrambled texts; the scrambled text is never turned back.

#include <cstdint>

// Password buffers: NUL-terminated text of at most 63 characters.
inline constexpr int passwordBufferSize = 64;

// Mixed into every scrambled password (the generator is seeded with it times the length).
// Changing it makes every stored password unreadable: no password typed afterwards matches.
inline constexpr std::uint32_t scrambleFactor = 0x9E3779B9u;

// Scrambles the NUL-terminated password in source (a 64-byte buffer) into destination (at least
// 64 bytes); source and destination may be the same buffer. The empty text stays empty. Draws
// from the program's generator but leaves randomState as it found it, so the same password
// always gives the same text.
void ScramblePassword(const char* source, char* destination);
