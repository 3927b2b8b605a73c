#pragma once
// A two-pole state-variable filter in trapezoidal form: stable and free of zipper noise while its
// cutoff sweeps every sample. Cutoff in Hz (kept below Nyquist); resonance as Q, 0.707 for no peak.
class Filter {
public:
    enum class Mode { LOW_PASS, BAND_PASS, HIGH_PASS };

    Filter(Mode filterMode, int sampleRate, double cutoff, double q = 0.7071);

    void SetCutoff(double cutoff, double q);
    void SetCutoff(double cutoff) { SetCutoff(cutoff, resonance); }
    float Process(float x);

private:
    Mode mode;
    double sampleRate;
    double resonance;
    double k = 0, a1 = 0, a2 = 0, a3 = 0;
    double ic1 = 0, ic2 = 0;
};
