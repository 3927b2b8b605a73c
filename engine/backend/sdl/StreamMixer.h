#pragma once
// The game's whole sound output, mixed by us into the SDL audio device's callback (Callback, with the
// mixer as its userdata). Long sounds (the music) play straight from their files instead of being
// held in memory: voices read 16-bit PCM WAV or decode Ogg Vorbis as they go, in the device's own rate
// and channel count; a file in another layout is not streamable (CanStream, PlayOgg). Short sounds
// (the effects) are decoded once, whole, into the device's layout (Decode) and played from memory.
// Every voice is bound to one channel number; a channel plays one voice at a time.
// Volumes are linear gains 0..1. Play/Stop/SetVolume are called from the game thread, the mixing runs
// on the audio thread; one mutex guards the voices.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/WavInfo.h"

struct OggVorbis_File;

class StreamMixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;

    StreamMixer(int frequency, Uint16 format, int channels);
    ~StreamMixer();
    StreamMixer(const StreamMixer&) = delete;
    StreamMixer& operator=(const StreamMixer&) = delete;

    // The SDL audio callback; `self` is the mixer.
    static void Callback(void* self, Uint8* stream, int length);

    bool CanStream(const WavInfo& info) const;
    // Replaces what the channel was playing; false when the file cannot be opened.
    bool Play(int channel, const std::string& path, const WavInfo& info, float volume, bool loop);
    // The same for an Ogg Vorbis file; false when it cannot be opened or has another layout.
    bool PlayOgg(int channel, const std::string& path, float volume, bool loop);
    // The same for samples from Decode; false when there are none.
    bool PlaySamples(int channel, const Samples& samples, float volume, bool loop);
    // A whole Ogg Vorbis (or WAV) file as interleaved samples in the device's rate and channel count,
    // converted when its own differ; empty when it cannot be read.
    Samples Decode(const std::string& path) const;
    void Stop(int channel);
    bool IsPlaying(int channel) const;
    void SetVolume(int channel, float volume);
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }

private:
    struct Voice {
        int channel;
        std::FILE* file;         // a WAV voice
        OggVorbis_File* vorbis;  // an Ogg voice
        Samples samples;         // a voice from memory
        uint32_t dataOffset;
        uint32_t dataBytes;
        uint32_t position;  // bytes into the data (samples into a voice from memory)
        float volume;
        bool loop;
    };
    void Mix(Uint8* stream, int length);
    Samples Converted(std::vector<Uint8> bytes, Uint16 fromFormat, int fromChannels, int fromRate) const;
    // Reads up to `bytes` of the voice into scratch, wrapping when it loops; returns the bytes read.
    size_t Read(Voice& voice, size_t bytes);
    size_t ReadOgg(Voice& voice, size_t bytes);
    size_t ReadSamples(Voice& voice, size_t bytes);
    static void Close(Voice& voice);
    void StopLocked(int channel);

    int frequency;
    Uint16 format;
    int channels;
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::vector<int16_t> scratch;
    std::vector<int32_t> sum;
};
