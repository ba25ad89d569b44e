// Implemented by the foundation work: see RandomBelow and SeedRandomFromClock.
#include "platform/random/Random.h"
