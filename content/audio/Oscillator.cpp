/*
 * Builds the shared sine table on first use and sets an oscillator's starting phase.
 */
#include "content/audio/Oscillator.h"

#include <cmath>
#include <numbers>

const std::array<float, SineTable::SIZE + 1>& SineTable::Values() {
    static const std::array<float, SIZE + 1> table = [] {
        // The extra slot lets interpolation read i + 1.
        std::array<float, SIZE + 1> t{};
        for (int i = 0; i <= SIZE; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / SIZE));
        return t;
    }();
    return table;
}

// Wraps any start into one cycle: -0.25 becomes 0.75.
Oscillator::Oscillator(Waveform shape, int rate, double startPhase)
    : waveform(shape), inverseRate(1.0 / rate), phase(startPhase - std::floor(startPhase)) {}
