#pragma once
// The instruments: each call renders one note as mono float samples (about ±1 at its loudest) that
// begin sounding at the first sample; the caller places, pans and mixes it. Frequencies in Hz, times
// in seconds; a `decay` is how long the note takes to fall 60 dB, a `gate` how long it is held
// before its release. Noise-based voices draw on the synth's own seeded noise, so a piece rendered
// in the same order always comes out the same.
#include <cstdint>
#include <span>
#include <vector>

#include "content/audio/Noise.h"
#include "content/audio/Signal.h"

// One decaying sine of a struck object.
struct Partial {
    double hz;
    double amplitude;
    double decay;
};

class Synth {
public:
    Synth(int sampleRate, uint64_t seed);

    int SampleRate() const { return sampleRate; }
    Noise& Random() { return noise; }
    size_t Frames(double seconds) const;

    // Sum of decaying sines: glass, wood, metal. Partials above the audible band are left out.
    std::vector<float> Modal(std::span<const Partial> partials, double attack) const;
    // Two-operator FM bell; the brightness (index) fades faster than the note itself.
    std::vector<float> Bell(double hz, double decay, double ratio, double index) const;
    // Plucked string: harmonics whose upper ones die away first; brightness 0..1.
    std::vector<float> Pluck(double hz, double decay, double brightness) const;
    // Soft mallet on a wooden bar.
    std::vector<float> Marimba(double hz, double decay);
    // Breathy, flute-like lead whose vibrato grows in once the note has settled.
    std::vector<float> Flute(double hz, double gate, double attack, double release);
    // Round bass: a sine with a little of its second and third harmonics.
    std::vector<float> Bass(double hz, double gate, double attack, double release) const;
    // Brass-like: the filter opens as the note is blown and the pitch scoops up into it.
    std::vector<float> Brass(double hz, double gate, double brightness) const;
    // Warm pad over a chord: detuned saws through a slowly breathing low-pass, wide in stereo.
    Signal Pad(std::span<const double> hz, double gate, double attack, double release, double cutoff);
    // Filtered noise burst: shaker, brush, hiss.
    std::vector<float> Shaker(double decay, double toneHz);
    // Soft low thump with a falling pitch.
    std::vector<float> Kick(double decay) const;
    // A breath of wind: stereo noise through a resonant band that drifts between lowHz and highHz.
    Signal Wind(double seconds, double lowHz, double highHz);

private:
    int sampleRate;
    Noise noise;
};
