#pragma once
// The program's one pseudo-random generator, shared by the animation and the
// password scrambler. Stored passwords depend on its exact sequence.

#include <cstdint>

// The generator's whole state. Starts at 0; ScramblePassword saves and restores it.
extern std::uint32_t randomState;

// An integer from 0 to n - 1 (n from 1 to 65535); advances randomState one step.
std::uint16_t RandomBelow(std::uint16_t n);

// Seeds randomState from the current time of day (platform/clock).
void SeedRandomFromClock();
