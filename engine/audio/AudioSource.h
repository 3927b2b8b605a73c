#pragma once
// Plays clips on one channel of its own (Play, Stop, IsPlaying) or as one-shots on any free channel
// that do not cut off each other. Pitch is kept and reported but not applied (every caller uses 1).
#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    float pitch = 1.0f;

    float Volume() const { return volume; }
    void SetVolume(float v);
    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    void OnDestroy() override;

private:
    int Channel();
    float volume = 1.0f;
    int channel = -1;
};
