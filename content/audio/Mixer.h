#pragma once
// The buses a piece is mixed on: `dry` goes straight out, `room` is what each voice sends to the
// reverb. Gains are linear, pan runs from -1 (left) to +1 (right); `send` is the share sent on top.
#include <span>

#include "content/audio/Reverb.h"
#include "content/audio/Signal.h"

class Mixer {
public:
    explicit Mixer(int sampleRate) : dry(sampleRate), room(sampleRate) {}

    void Add(size_t at, std::span<const float> mono, float gain, float pan, float send);
    void Add(size_t at, const Signal& stereo, float gain, float send);
    // Runs the room bus through the reverb and returns dry + roomGain · room, `frames` long (make
    // that enough for the tail to die away).
    Signal Render(const Reverb& reverb, size_t frames, float roomGain = 1.0f);

    Signal dry;
    Signal room;
};
