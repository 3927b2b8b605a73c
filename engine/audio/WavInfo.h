#pragma once
// Where the samples of an integer-PCM WAV file are and how they are laid out, read from its header
// only: the sound is left on disk (streamed music, lengths of clips on a silent device).
#include <cstdint>
#include <string>

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    uint32_t dataOffset = 0;  // bytes from the start of the file to the first sample
    uint32_t dataBytes = 0;

    int FrameBytes() const { return channels * bitsPerSample / 8; }
    float Seconds() const {
        if (FrameBytes() <= 0 || sampleRate <= 0) return 0;
        const uint32_t frames = dataBytes / static_cast<uint32_t>(FrameBytes());  // whole frames
        return static_cast<float>(frames) / static_cast<float>(sampleRate);
    }
    // False when the file is missing, not RIFF/WAVE, or not integer PCM.
    static bool Read(const std::string& path, WavInfo* out);
};
