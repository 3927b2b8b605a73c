#include "content/audio/Noise.h"

Noise::Noise(uint64_t seed) : state(seed) {}

uint64_t Noise::Bits() {
    // splitmix64: tiny, fast, and well mixed even for neighbouring seeds.
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Noise::Uniform() {
    return static_cast<double>(Bits() >> 11) * 0x1.0p-53;
}

double Noise::Range(double low, double high) {
    return low + (high - low) * Uniform();
}
