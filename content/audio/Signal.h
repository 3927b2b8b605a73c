#pragma once
// A stereo clip under construction: float samples where ±1 is full scale, left and right kept apart.
// Adding past the end grows the signal, so notes can be placed before the clip's length is known.
// Levels only become final in ToPcm, which normalises the whole clip.
#include <cstddef>
#include <span>
#include <vector>

#include "content/audio/AudioBuffer.h"

class Signal {
public:
    explicit Signal(int rate = 44100) : sampleRate(rate) {}

    int SampleRate() const { return sampleRate; }
    size_t Frames() const { return left.size(); }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
    size_t FrameAt(double seconds) const;
    void Resize(size_t frames);

    // Pan runs from -1 (left) to +1 (right) with equal power; the centre keeps the mono level.
    void AddMono(size_t at, std::span<const float> mono, float gain, float pan);
    void Mix(const Signal& other, size_t at, float gain);
    void Scale(float gain);
    // A gentle high-pass on both channels; at about 20 Hz it removes DC without touching the music.
    void HighPass(double hz);

    // Makes the clip a seamless loop of loopFrames: whatever rings on past the end (releases, echoes,
    // reverb) is added back onto the start, as it would sound on the next pass through the loop.
    void FoldLoop(size_t loopFrames);
    // Cuts the quiet end of a one-shot (below thresholdDb relative to the peak) and fades it to zero
    // over fadeSeconds, so it neither drags on nor stops with a click.
    void TrimTail(double thresholdDb, double fadeSeconds);
    // Fades the first frames in over `seconds`, so a clip never starts on a jump.
    void FadeIn(double seconds);

    float Peak() const;
    // RMS of the loudest window, both channels together: a simple stand-in for perceived loudness.
    float Loudness(double windowSeconds) const;

    // Scales to loudnessDb (as measured by Loudness over 0.3 s), but never lets the peak pass peakDb.
    AudioBuffer ToPcm(double loudnessDb, double peakDb) const;

    std::vector<float> left;
    std::vector<float> right;

private:
    int sampleRate;
};

// Decibels relative to full scale, and back.
double ToDecibels(double amplitude);
double FromDecibels(double decibels);
