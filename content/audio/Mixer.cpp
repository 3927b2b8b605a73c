/*
 * Collects voices on two buses, then joins them in Render, which alters both and so belongs after
 * the last Add.
 */
#include "content/audio/Mixer.h"

void Mixer::Add(size_t at, std::span<const float> mono, float gain, float pan, float send) {
    dry.AddMono(at, mono, gain, pan);
    if (send > 0) room.AddMono(at, mono, gain * send, pan);
}

void Mixer::Add(size_t at, const Signal& stereo, float gain, float send) {
    dry.Mix(stereo, at, gain);
    if (send > 0) room.Mix(stereo, at, gain * send);
}

Signal Mixer::Render(const Reverb& reverb, size_t frames, float roomGain) {
    dry.Resize(frames);
    room.Resize(frames);
    // Wet only, because the dry bus already carries the direct sound.
    reverb.Process(room, 0.0f, 1.0f);
    Signal out = dry;
    out.Mix(room, 0, roomGain);
    return out;
}
