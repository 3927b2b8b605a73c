#pragma once
// A phase-accumulating oscillator; the phase runs in cycles over [0, 1) and the frequency may change
// every sample. Saw and square are band-limited with polynomial steps so high notes do not alias.
enum class Waveform { SINE, TRIANGLE, SAW, SQUARE };

class Oscillator {
public:
    Oscillator(Waveform shape, int sampleRate, double startPhase = 0.0);

    float Next(double hz);

private:
    Waveform waveform;
    double sampleRate;
    double phase;
};

// sin(2π·cycles) from a table: accurate to about -140 dB and several times faster than std::sin.
float SineCycles(double cycles);
