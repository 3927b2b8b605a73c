#include "rules/RandomSource.h"

namespace {
constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
}

RandomSource::RandomSource(uint64_t seed, uint64_t stream) : increment((stream << 1) | 1) {
    // The reference seeding: step once, add the seed, step again.
    Next();
    state += seed;
    Next();
}

uint32_t RandomSource::Next() {
    const uint64_t old = state;
    state = old * MULTIPLIER + increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<uint32_t>(old >> 59);
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

uint32_t RandomSource::Below(uint32_t bound) {
    if (bound == 0) return 0;
    // 2^32 mod bound values at the bottom would come up once more often than the rest.
    const uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

int RandomSource::Between(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(high) - low + 1);
    return static_cast<int>(static_cast<int64_t>(low) + Below(span));
}
