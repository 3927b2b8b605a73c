#pragma once
// The runtime's audio: the backend's device, clip loading by asset name, and a record of what was
// played (so tests and the game state dump can see it, with or without an audio device).
#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

struct PlayedSound {
    double time;
    std::string clip;
    std::string source;  // the AudioSource's object name
    float volume;
    float pitch;
    bool oneShot;
};

class AudioSystem {
public:
    explicit AudioSystem(AudioDevice& output) : device(output) {}
    AudioDevice& Device() { return device; }
    // Loads "audio/<name>.ogg" (or .wav) from the packaged assets once; empty when missing.
    AudioClip Clip(const std::string& name);
    void Record(PlayedSound s);
    const std::deque<PlayedSound>& History() const { return history; }
    void ClearHistory() { history.clear(); }

private:
    AudioDevice& device;
    std::map<std::string, AudioClip> clips;
    std::deque<PlayedSound> history;
};
