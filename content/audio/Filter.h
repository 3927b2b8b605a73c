#pragma once
// A two-pole state-variable filter in trapezoidal form: stable and free of zipper noise while its
// cutoff sweeps every sample. Cutoff in Hz (kept below Nyquist); resonance as Q, 0.707 for no peak.
class Filter {
public:
    enum class Mode { LOW_PASS, BAND_PASS, HIGH_PASS };

    Filter(Mode filterMode, int sampleRate, double cutoff, double q = 0.7071);

    void SetCutoff(double cutoff, double q);
    void SetCutoff(double cutoff) { SetCutoff(cutoff, resonance); }
    float Process(float x) {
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

private:
    Mode mode;
    double sampleRate;
    double resonance;
    double k = 0, a1 = 0, a2 = 0, a3 = 0;
    double ic1 = 0, ic2 = 0;
};
