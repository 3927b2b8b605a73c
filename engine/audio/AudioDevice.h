#pragma once
// The audio output of a backend: channels that play clips. Channel -1 means "any free channel" (one-shots).
// Volumes are 0..1.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool HasOutput() const = 0;
    virtual AudioClip Load(const std::string& path, const std::string& name) = 0;
    virtual int AllocateChannel() = 0;
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
};

// A device with no output: it tracks what would be playing from the clips' lengths and the frame clock.
class SilentAudioDevice : public AudioDevice {
public:
    bool HasOutput() const override { return false; }
    AudioClip Load(const std::string& path, const std::string& name) override;
    int AllocateChannel() override { return nextChannel++; }
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int, float) override {}

private:
    struct Playing {
        int channel;
        double start;
        float length;
        bool loop;
    };
    std::vector<Playing> playing;
    int nextChannel = 1;
};
