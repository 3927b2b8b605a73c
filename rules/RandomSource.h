#pragma once
// The generator's random numbers: PCG32 (O'Neill's PCG-XSH-RR, 64-bit state, 32-bit output, the
// reference multiplier and increment from a stream number) and bounded draws of our own made with
// integer arithmetic alone. The standard library's engines are the same everywhere but its
// distributions and shuffle are not, so nothing here uses them: one seed gives one sequence on every
// platform and compiler.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class RandomSource {
public:
    explicit RandomSource(uint64_t seed, uint64_t stream = 0x14057b7ef767814fULL);

    uint32_t Next();
    // Uniform in [0, bound) without bias (rejects the top remainder); 0 when bound is 0.
    uint32_t Below(uint32_t bound);
    // Uniform in [low, high]; low when high < low.
    int Between(int low, int high);
    // True with chance numerator / denominator.
    bool Chance(uint32_t numerator, uint32_t denominator) { return Below(denominator) < numerator; }

    // Fisher-Yates, drawing from the back.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(static_cast<uint32_t>(i))]);
    }

private:
    uint64_t state = 0;
    uint64_t increment = 0;
};
