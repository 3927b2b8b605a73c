#pragma once
// An attack-decay-sustain-release envelope with levels from 0 to 1. The attack is an S-curve, so a
// note starts without a click; decay and release are exponential, and their times are how long a
// fall of 60 dB takes. Times are in seconds.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release, int sampleRate);

    float Next();
    void Release();
    bool Finished() const { return stage == Stage::DONE; }
    float Level() const { return static_cast<float>(level); }

    // The per-sample factor of an exponential fall of 60 dB in `seconds`.
    static double FallFactor(double seconds, int sampleRate);

private:
    enum class Stage { ATTACK, DECAY, RELEASE, DONE };
    Stage stage = Stage::ATTACK;
    double attackStep;
    double decayFactor;
    double sustainLevel;
    double releaseFactor;
    double attackPosition = 0.0;
    double level = 0.0;
};
