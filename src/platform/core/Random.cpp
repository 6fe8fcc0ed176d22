/*
 * Draws repeatable pseudo-random numbers from one global state. InitState fills it from a seed,
 * Next advances it, and value and both Range forms draw through Next.
 */
#include "platform/core/Random.h"

namespace {
// xorshift128 seeded by splitmix32: small, fast and identical everywhere.
uint32_t g_state[4] = {0x193a6754u, 0xa8a7d469u, 0x97830e05u, 0x113ba7bbu};

uint32_t SplitMix(uint32_t& x) {
  uint32_t z = (x += 0x9e3779b9u);
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  return z ^ (z >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
  for (auto& s : g_state) s = SplitMix(seed);
  // An all-zero state would yield zeros for ever.
  if ((g_state[0] | g_state[1] | g_state[2] | g_state[3]) == 0) g_state[0] = 1;
}

uint32_t Random::Next() {
  uint32_t t = g_state[3];
  uint32_t s = g_state[0];
  g_state[3] = g_state[2];
  g_state[2] = g_state[1];
  g_state[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  g_state[0] = t ^ s ^ (s >> 19);
  return g_state[0];
}

// Keeps 24 bits, which a float holds exactly; both 0 and 1 can occur.
float Random::value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened because max - min can overflow an int. `max` is excluded: Range(3, 6) gives 3 to 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}
