/*
 * Plays sounds through the backend's device and keeps a record of them. AudioSystem loads clips by
 * name and caches them. An AudioSource plays its clip on a channel of its own and sends one-shots
 * to channel -1, recording both. SilentAudioDevice makes no sound, but works out from start time,
 * clip length and the frame clock what would still be playing.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

AudioClip AudioSystem::Clip(const std::string& name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    // Music is stored compressed (Ogg Vorbis), effects as WAV.
    const std::string base = Platform::AssetDir() + "/audio/" + name;
    const std::string path = FileSystem::Exists(base + ".ogg") ? base + ".ogg" : base + ".wav";
    AudioClip c = device.Load(path, name);
    if (!c) Log::Warning("Sound not found: " + path);
    // A failed load is cached too, as an empty clip, so a missing sound is looked up and warned
    // about once.
    clips[name] = c;
    return c;
}

void AudioSystem::Record(PlayedSound s) {
    history.push_back(std::move(s));
    // Keeps the newest 64 sounds and drops the oldest.
    while (history.size() > 64)
        history.pop_front();
}

AudioClip SilentAudioDevice::Load(const std::string& path, const std::string& name) {
    // Only the length matters here: the header says it without reading the sound.
    WavInfo info;
    float seconds = 0;
    if (WavInfo::Read(path, &info))
        seconds = info.Seconds();
    else if (!OggInfo::Seconds(path, &seconds))
        return nullptr;
    auto data = std::make_shared<AudioClipData>();
    data->name = name;
    data->path = path;
    data->lengthSeconds = seconds;
    return data;
}

void SilentAudioDevice::Play(int ch, const AudioClip& clip, float, bool loop) {
    if (!clip) return;
    // A channel holds one sound, so a new one replaces the old; one-shots on -1 skip this and
    // overlap.
    if (ch >= 0) Stop(ch);
    playing.push_back({ch, Time::time, clip->lengthSeconds, loop});
}

void SilentAudioDevice::Stop(int ch) {
    playing.erase(
        std::remove_if(playing.begin(), playing.end(), [&](const Playing& p) { return p.channel == ch; }),
        playing.end());
}

bool SilentAudioDevice::IsPlaying(int ch) const {
    // A 1.5 s clip started at 10.0 counts as playing at 11.4 but no longer at 11.5; a looping one
    // counts until it is stopped.
    for (const auto& p : playing)
        if (p.channel == ch && (p.loop || Time::time - p.start < p.length)) return true;
    return false;
}

int AudioSource::Channel() {
    // Allocated on first use, so a source that only plays one-shots takes no channel. Here -1
    // means none yet.
    if (channel < 0) channel = Runtime::Current().Audio().Device().AllocateChannel();
    return channel;
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (channel >= 0) Runtime::Current().Audio().Device().SetVolume(channel, volume);
}

void AudioSource::Play() {
    if (!clip) return;
    auto& audio = Runtime::Current().Audio();
    audio.Device().Play(Channel(), clip, volume, loop);
    audio.Record({Time::time, clip->name, gameObject().name, volume, pitch, false});
}

void AudioSource::Stop() {
    if (channel >= 0) Runtime::Current().Audio().Device().Stop(channel);
}

bool AudioSource::IsPlaying() const {
    return channel >= 0 && Runtime::Current().Audio().Device().IsPlaying(channel);
}

// Volume is fixed when the one-shot starts: later SetVolume and Stop calls address only the
// source's own channel.
void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    auto& audio = Runtime::Current().Audio();
    audio.Device().Play(-1, oneShot, volume * volumeScale, false);
    audio.Record({Time::time, oneShot->name, gameObject().name, volume * volumeScale, pitch, true});
}

void AudioSource::OnDestroy() {
    if (channel >= 0) Stop();
}
