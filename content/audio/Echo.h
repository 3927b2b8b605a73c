#pragma once
// A stereo ping-pong delay: each repeat crosses to the other side, darker and quieter than the one
// before. Delay in seconds; feedback (below 1) is the level of each repeat against the last.
#include "content/audio/Signal.h"

class Echo {
public:
    Echo(int sampleRate, double delaySeconds, float feedback, double toneHz);

    // Adds the repeats, at `wet`, to the signal. Leave room for them at the end of the signal.
    void Process(Signal& signal, float wet) const;

private:
    int sampleRate;
    double delay;
    float repeatGain;
    double tone;
};
