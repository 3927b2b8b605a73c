/*
 * Plays sound effects while the cached sound setting is on, refreshing that cache when
 * soundSwitched fires. Flat effects share one source; positioned ones each get their own copy of a
 * template. With no live instance, the static Play does nothing.
 */
#include "audio/SoundControl.h"

#include "engine/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "progress/DefaultDataControl.h"

void SoundControl::Play(SoundIndex index, float volume, float pitch) {
    if (SoundControl* s = Instance()) s->PlaySound(index, volume, pitch);
}

void SoundControl::Awake() {
    if (!ClaimInstance(instance, this)) return;
    DontDestroyOnLoad(&gameObject());
}

void SoundControl::Start() {
    DefaultDataControl::Instance()->soundSwitched.Connect(this, [this] { SetSound(); });
    SetSound();
}

void SoundControl::SetSound() {
    isSoundOn = DefaultDataControl::Instance()->IsSoundOn;
}

void SoundControl::PlaySound(SoundIndex index, float volume, float pitch) {
    const int i = static_cast<int>(index);
    // The index addresses a fixed array, so a value outside it is dropped silently.
    if (i < 0 || i >= SOUND_INDEX_COUNT) return;
    PlaySound(clips[static_cast<size_t>(i)], volume, pitch);
}

void SoundControl::PlaySound(const AudioClip& clip, float volume, float pitch) {
    if (!isSoundOn || !audio) return;
    // Volume and pitch are set on the shared source and stay there until the next flat effect, so
    // both are written before each play.
    audio->SetVolume(volume);
    audio->pitch = pitch;
    audio->PlayOneShot(clip);
}

void SoundControl::PlaySound3D(Vec3 pos, const AudioClip& clip, float volume, float pitch) {
    if (!isSoundOn || !oneShotAudio3D) return;
    GameObject* copy = Instantiate(oneShotAudio3D, pos, 0);
    if (auto* source = copy->GetComponent<AudioSource>()) {
        source->clip = clip;
        source->SetVolume(volume);
        source->pitch = pitch;
        source->Play();
    }
    // Removed after three seconds, whatever the clip's length, and even when the copy has no
    // AudioSource.
    Destroy(copy, 3.0f);
}
