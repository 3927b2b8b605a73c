#pragma once
// A stereo room: per channel, eight damped feedback combs in parallel feed four all-pass diffusers in
// series; the right channel's delays are a little longer than the left's, which gives the width.
// decaySeconds is the time the tail takes to fall 60 dB; damping (0..1) darkens it as it decays.
#include "content/audio/Signal.h"

class Reverb {
public:
    Reverb(int sampleRate, double decaySeconds, double damping, double preDelaySeconds);

    // signal = dry · signal + wet · room(signal). Leave room for the tail at the end of the signal.
    void Process(Signal& signal, float dry, float wet) const;

private:
    int sampleRate;
    double decay;
    double damp;
    double preDelay;
};
