#pragma once
// A seeded source of white noise and random choices. The same seed gives the same stream on every
// build, which keeps the rendered sound files byte-identical.
#include <cstdint>

class Noise {
public:
    explicit Noise(uint64_t seed);

    uint64_t Bits();
    double Uniform();                       // in [0, 1)
    double Range(double low, double high);  // in [low, high)
    float White() { return static_cast<float>(Range(-1.0, 1.0)); }

private:
    uint64_t state;
};
