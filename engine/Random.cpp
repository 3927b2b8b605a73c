#include "engine/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
uint32_t seedValue = 5489u;
}  // namespace

namespace Random {
void Seed(uint32_t seed) {
    seedValue = seed;
    Generator().seed(seed);
}
uint32_t CurrentSeed() {
    return seedValue;
}
int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping rather than a distribution, so a seed gives the same draws with every library.
    const uint32_t span = static_cast<uint32_t>(maxExclusive - minInclusive);
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t v;
    do
        v = Generator()();
    while (v >= limit);
    return minInclusive + static_cast<int>(v % span);
}
float Value() {
    return static_cast<float>(Generator()() >> 8) / 16777216.0f;
}
float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}
}  // namespace Random
