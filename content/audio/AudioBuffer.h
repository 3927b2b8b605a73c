#pragma once
// A finished clip: signed 16-bit PCM, frames interleaved (left, right, left, ...), as written to WAV.
#include <cstddef>
#include <cstdint>
#include <vector>

struct AudioBuffer {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};
