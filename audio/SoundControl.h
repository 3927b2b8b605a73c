#pragma once
// Plays the short sound effects, as flat one-shots or at a position, while the sound setting is on.
// One per application; it survives scene loads.
#include <array>

#include "core/Enums.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/audio/AudioClip.h"

class AudioSource;

class SoundControl : public SingleInstance<SoundControl> {
public:
    Ref<AudioSource> audio;
    Template oneShotAudio3D;  // copied for each positioned effect; its AudioSource plays when it starts
    std::array<AudioClip, SOUND_INDEX_COUNT> clips;
    bool isSoundOn = true;

    // PlaySound on the live instance, if there is one.
    static void Play(SoundIndex index, float volume, float pitch);

    void Awake() override;
    void Start() override;
    void SetSound();
    void PlaySound(SoundIndex index, float volume, float pitch);
    void PlaySound(const AudioClip& clip, float volume, float pitch);
    void PlaySound3D(Vec3 pos, const AudioClip& clip, float volume, float pitch);
};
