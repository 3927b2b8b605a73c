/*
 * Plays the background music and follows the music setting through the soundSwitched signal.
 * SetMusic starts the first clip or stops both sources; ChangeMusic loads the idle source and
 * cross-fades to it. Both hand the volume work to Fade, a coroutine that runs on after they
 * return.
 */
#include "audio/MusicControl.h"

#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "progress/DefaultDataControl.h"

void MusicControl::Awake() {
    if (!ClaimLongLivedInstance()) return;
}

void MusicControl::Start() {
    DefaultDataControl::Instance()->soundSwitched.Connect(this, [this] { SetMusic(); });
    SetMusic();
}

void MusicControl::SetMusic() {
    isMusicOn = DefaultDataControl::Instance()->IsMusicOn;
    if (isMusicOn) {
        if (audioSource_0) audioSource_0->clip = musicClips[0];
        StartSequence(Fade(audioSource_1, audioSource_0, musicVolumes[0], true));
    } else {
        if (audioSource_0 && audioSource_0->IsPlaying()) audioSource_0->Stop();
        if (audioSource_1 && audioSource_1->IsPlaying()) audioSource_1->Stop();
    }
}

void MusicControl::ChangeMusic(MusicIndex musicIndex) {
    if (!isMusicOn) return;
    // Ends a running fade first, so that two fades never write the same volumes. The new one
    // starts from the volume reached: a source halfway up to 0.5 fades down from 0.25.
    StopAllSequences();
    const auto i = static_cast<size_t>(musicIndex);
    if (activeSource == 1) {
        if (audioSource_0) audioSource_0->clip = musicClips[i];
        StartSequence(Fade(audioSource_1, audioSource_0, musicVolumes[i], false));
        activeSource = 0;
    } else {
        if (audioSource_1) audioSource_1->clip = musicClips[i];
        StartSequence(Fade(audioSource_0, audioSource_1, musicVolumes[i], false));
        activeSource = 1;
    }
}

// The parameters are taken by value because the coroutine outlives the call. On a first play
// `current` is left alone, neither faded nor stopped.
Sequence MusicControl::Fade(Ref<AudioSource> current, Ref<AudioSource> target, float targetVolumes,
                            bool isFirstPlay) {
    const float startVolume = current ? current->Volume() : 0;
    const float endVolume = targetVolumes;
    if (target) {
        // Silenced before it plays, so the clip does not start at the source's old volume.
        target->SetVolume(0);
        target->Play();
    }
    // Named, not awaited as a temporary: see Motion.h.
    Sequence fade = Motion::Over(soundChangeDuration, [=](float t) {
        if (!isFirstPlay && current) current->SetVolume(startVolume * (1 - t));
        if (target) target->SetVolume(endVolume * t);
    });
    co_await fade;
    if (!isFirstPlay && current) current->Stop();
}
