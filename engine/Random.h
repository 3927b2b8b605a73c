#pragma once
// Uniform random numbers from one generator the runtime seeds (--seed, or the clock).
#include <cstdint>

namespace Random {
void Seed(uint32_t seed);
uint32_t CurrentSeed();
int Range(int minInclusive, int maxExclusive);  // uniform integer; returns min when the range is empty
float Value();                                  // uniform in [0, 1)
float Range(float minInclusive, float maxInclusive);
}  // namespace Random
