#pragma once
// Long sounds (the music) played straight from their files instead of being held in memory: up to
// any number of voices, each bound to one device channel number, mixed together into SDL_mixer's
// music hook (under the one-shot channels, which SDL_mixer adds on top). Voices read 16-bit PCM WAV or
// decode Ogg Vorbis as they go, in the device's own rate and channel count; a file in another layout
// is not streamable (CanStream, PlayOgg).
// Volumes are linear gains 0..1. Play/Stop/SetVolume are called from the game thread, the mixing runs
// on the audio thread; one mutex guards the voices.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/WavInfo.h"

struct OggVorbis_File;

class StreamMixer {
public:
    StreamMixer(int frequency, Uint16 format, int channels);
    ~StreamMixer();
    StreamMixer(const StreamMixer&) = delete;
    StreamMixer& operator=(const StreamMixer&) = delete;

    bool CanStream(const WavInfo& info) const;
    // Replaces what the channel was playing; false when the file cannot be opened.
    bool Play(int channel, const std::string& path, const WavInfo& info, float volume, bool loop);
    // The same for an Ogg Vorbis file; false when it cannot be opened or has another layout.
    bool PlayOgg(int channel, const std::string& path, float volume, bool loop);
    void Stop(int channel);
    bool IsPlaying(int channel) const;
    void SetVolume(int channel, float volume);

private:
    struct Voice {
        int channel;
        std::FILE* file;         // a WAV voice
        OggVorbis_File* vorbis;  // an Ogg voice
        uint32_t dataOffset;
        uint32_t dataBytes;
        uint32_t position;  // bytes into the data
        float volume;
        bool loop;
    };
    static void Hook(void* self, Uint8* stream, int length);
    void Mix(Uint8* stream, int length);
    // Reads up to `bytes` of the voice into scratch, wrapping when it loops; returns the bytes read.
    size_t Read(Voice& voice, size_t bytes);
    size_t ReadOgg(Voice& voice, size_t bytes);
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
