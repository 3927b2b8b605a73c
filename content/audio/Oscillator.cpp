#include "content/audio/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
constexpr int TABLE_SIZE = 4096;

const std::array<float, TABLE_SIZE + 1>& SineTable() {
    static const std::array<float, TABLE_SIZE + 1> table = [] {
        std::array<float, TABLE_SIZE + 1> t{};
        for (int i = 0; i <= TABLE_SIZE; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / TABLE_SIZE));
        return t;
    }();
    return table;
}

// Correction for a unit step at phase 0, spread over one sample either side.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float SineCycles(double cycles) {
    const auto& table = SineTable();
    const double x = (cycles - std::floor(cycles)) * TABLE_SIZE;
    const int i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

Oscillator::Oscillator(Waveform shape, int rate, double startPhase)
    : waveform(shape), sampleRate(rate), phase(startPhase - std::floor(startPhase)) {}

float Oscillator::Next(double hz) {
    const double dt = hz / sampleRate;
    double value = 0.0;
    switch (waveform) {
        case Waveform::SINE:
            value = SineCycles(phase);
            break;
        case Waveform::TRIANGLE:
            // Its harmonics fall at 12 dB an octave, so the plain shape aliases too little to hear.
            value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
            break;
        case Waveform::SAW:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Waveform::SQUARE: {
            double half = phase + 0.5;
            half -= std::floor(half);
            value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
            break;
        }
    }
    phase += dt;
    phase -= std::floor(phase);
    return static_cast<float>(value);
}
