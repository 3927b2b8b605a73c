#include "content/audio/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Filter::Filter(Mode filterMode, int rate, double cutoff, double q)
    : mode(filterMode), sampleRate(rate), resonance(q) {
    SetCutoff(cutoff, q);
}

void Filter::SetCutoff(double cutoff, double q) {
    resonance = std::max(q, 0.05);
    const double hz = std::clamp(cutoff, 1.0, sampleRate * 0.49);
    const double g = std::tan(std::numbers::pi * hz / sampleRate);
    k = 1.0 / resonance;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float Filter::Process(float x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (mode) {
        case Mode::LOW_PASS:
            return static_cast<float>(v2);
        case Mode::BAND_PASS:
            return static_cast<float>(v1);
        case Mode::HIGH_PASS:
            return static_cast<float>(x - k * v1 - v2);
    }
    return 0.0f;
}
