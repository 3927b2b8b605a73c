/*
 * Turns cutoff and Q into the coefficients Process uses, leaving its running state untouched so
 * sweeps stay continuous.
 */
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
    // The tangent below blows up at half the sample rate.
    const double hz = std::clamp(cutoff, 1.0, sampleRate * 0.49);
    const double g = std::tan(std::numbers::pi * hz / sampleRate);
    k = 1.0 / resonance;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}
