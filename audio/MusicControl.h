#pragma once
// Background music on two alternating sources, so one track can cross-fade into another. Fades are
// linear over soundChangeDuration seconds. One per application; it survives scene loads.
#include <array>

#include "core/Enums.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/audio/AudioClip.h"

class AudioSource;

class MusicControl : public SingleInstance<MusicControl> {
public:
    Ref<AudioSource> audioSource_0;
    Ref<AudioSource> audioSource_1;
    std::array<AudioClip, 2> musicClips;  // by MusicIndex
    std::array<float, 2> musicVolumes{0.5f, 0.5f};
    float soundChangeDuration = 2;
    int activeSource = 0;
    bool isMusicOn = false;

    void Awake() override;
    void Start() override;
    void SetMusic();
    void ChangeMusic(MusicIndex musicIndex);

private:
    Sequence Fade(Ref<AudioSource> current, Ref<AudioSource> target, float targetVolumes, bool isFirstPlay);
};
