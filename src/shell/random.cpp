#include "shell/shell_state.h"

namespace {
// A linear congruential generator of our own (the classic 1103515245 /
// 12345 pair, 15 bits of the high half), so a seed gives the same numbers on
// every compiler and platform.
uint32_t random_state = 0;
}  // namespace

void SeedRandom(uint32_t seed) { random_state = seed; }

uint32_t RandomState() { return random_state; }

void SetRandomState(uint32_t state) { random_state = state; }

int NextRandom() {
  random_state = random_state * 1103515245u + 12345u;
  return static_cast<int>((random_state >> 16) & 0x7FFF);
}
