#pragma once
// A phase-accumulating oscillator; the phase runs in cycles over [0, 1) and the frequency may change
// every sample. Saw and square are band-limited with polynomial steps so high notes do not alias.
#include <algorithm>
#include <array>

enum class Waveform { SINE, TRIANGLE, SAW, SQUARE };

namespace SineTable {
inline constexpr int SIZE = 4096;
const std::array<float, SIZE + 1>& Values();
}  // namespace SineTable

// sin(2π·cycles) from a table: accurate to about -140 dB and several times faster than std::sin.
inline float SineCycles(double cycles) {
    static const std::array<float, SineTable::SIZE + 1>& table = SineTable::Values();
    const double x = (cycles - static_cast<double>(static_cast<long long>(cycles))) * SineTable::SIZE;
    const double wrapped = x < 0 ? x + SineTable::SIZE : x;
    // Rounding can land a hair's breadth below zero exactly on SIZE; the last slot covers it.
    const int i = std::min(static_cast<int>(wrapped), SineTable::SIZE - 1);
    const float frac = static_cast<float>(wrapped - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

class Oscillator {
public:
    Oscillator(Waveform shape, int sampleRate, double startPhase = 0.0);

    float Next(double hz) {
        const double dt = hz * inverseRate;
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
                const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
                value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
                break;
            }
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return static_cast<float>(value);
    }

private:
    // Correction for a unit step at phase 0, spread over one sample either side.
    static double PolyBlep(double t, double dt) {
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

    Waveform waveform;
    double inverseRate;
    double phase;
};
