/*
 * Adds up the sounds playing on numbered channels into the 16-bit buffer the audio device asks
 * for. A voice draws on one of three sources: a WAV file read from disk, a Vorbis decoder, or
 * samples already decoded in memory. The Play methods put a voice into the shared list; Callback
 * leads to Mix, which pulls a buffer's worth from it through Read and drops it once it comes up
 * short. A mutex guards that list, since the callback and the control methods may run on different
 * threads. Decode and Converted leave the list alone and so work without the lock.
 */
#include "engine/backend/sdl/StreamMixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

StreamMixer::StreamMixer(int freq, Uint16 fmt, int chans) : frequency(freq), format(fmt), channels(chans) {}

// The device is closed before its mixer goes: no callback runs any more.
StreamMixer::~StreamMixer() {
    std::lock_guard<std::mutex> guard(mutex);
    for (Voice& v : voices)
        Close(v);
    voices.clear();
}

// Callers hold the mutex or the voice would vanish under a running mix. Nulling the pointers makes
// a second call harmless, and samples are shared, so this gives up one reference and whoever else
// holds them keeps them. ov_clear also closes the file ov_fopen opened.
void StreamMixer::Close(Voice& v) {
    if (v.file) std::fclose(v.file);
    if (v.vorbis) {
        ov_clear(v.vorbis);
        delete v.vorbis;
    }
    v.file = nullptr;
    v.vorbis = nullptr;
    v.samples.reset();
}

// Streamed bytes are mixed with no conversion, so the layout must match exactly. Requiring at
// least one whole frame matters to looping: with zero bytes to play, Read would wrap again and
// again without progress.
bool StreamMixer::CanStream(const WavInfo& info) const {
    return format == AUDIO_S16LSB && info.bitsPerSample == 16 && info.channels == channels &&
           info.sampleRate == frequency && info.dataBytes >= static_cast<uint32_t>(info.FrameBytes());
}

bool StreamMixer::Play(int channel, const std::string& path, const WavInfo& info, float volume, bool loop) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Whole frames only, so a loop never shifts the channels.
    const uint32_t bytes = info.dataBytes - info.dataBytes % static_cast<uint32_t>(info.FrameBytes());
    // The file is opened before locking, so the callback does not wait for that. A failed open
    // leaves the channel's earlier sound playing, while a failed seek has already stopped it.
    std::lock_guard<std::mutex> guard(mutex);
    StopLocked(channel);
    if (std::fseek(f, static_cast<long>(info.dataOffset), SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    // From here the voice owns the file and Close shuts it; the failure path above had to do so
    // itself.
    voices.push_back(
        {channel, f, nullptr, nullptr, info.dataOffset, bytes, 0, std::clamp(volume, 0.0f, 1.0f), loop});
    return true;
}

bool StreamMixer::PlayOgg(int channel, const std::string& path, float volume, bool loop) {
    if (format != AUDIO_S16LSB) return false;
    auto* vorbis = new OggVorbis_File;
    if (ov_fopen(path.c_str(), vorbis) != 0) {
        delete vorbis;
        return false;
    }
    // The checks come before StopLocked, so a file of another rate or channel count leaves the
    // channel as it was.
    const vorbis_info* info = ov_info(vorbis, -1);
    if (!info || info->channels != channels || info->rate != frequency) {
        ov_clear(vorbis);
        delete vorbis;
        return false;
    }
    std::lock_guard<std::mutex> guard(mutex);
    StopLocked(channel);
    // The offset and length stay 0 because the decoder keeps its own position.
    voices.push_back({channel, nullptr, vorbis, nullptr, 0, 0, 0, std::clamp(volume, 0.0f, 1.0f), loop});
    return true;
}

bool StreamMixer::PlaySamples(int channel, const Samples& samples, float volume, bool loop) {
    // Whole frames only, so a loop never shifts the channels.
    const size_t frames = samples ? samples->size() / static_cast<size_t>(channels) : 0;
    if (frames == 0) return false;
    std::lock_guard<std::mutex> guard(mutex);
    StopLocked(channel);
    // For this kind of voice the length and position count int16 samples, not bytes: 1001 samples
    // in stereo make 500 frames, stored as 1000.
    voices.push_back({channel, nullptr, nullptr, samples, 0, static_cast<uint32_t>(frames * channels), 0,
                      std::clamp(volume, 0.0f, 1.0f), loop});
    return true;
}

StreamMixer::Samples StreamMixer::Decode(const std::string& path) const {
    if (format != AUDIO_S16LSB) return nullptr;
    OggVorbis_File vorbis;
    if (ov_fopen(path.c_str(), &vorbis) != 0) {
        // Not Ogg: a WAV file, read by SDL.
        SDL_AudioSpec wav;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) return nullptr;
        std::vector<Uint8> bytes(buffer, buffer + length);
        SDL_FreeWAV(buffer);
        return Converted(std::move(bytes), wav.format, wav.channels, wav.freq);
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        ov_clear(&vorbis);
        return nullptr;
    }
    // Copied out because info belongs to the decoder, which is cleared before the conversion.
    const int fileChannels = info->channels;
    const int fileRate = static_cast<int>(info->rate);
    std::vector<Uint8> bytes;
    const ogg_int64_t total = ov_pcm_total(&vorbis, -1);
    // The total merely sizes the reservation, at two bytes a sample; the loop below decides how
    // much there really is.
    if (total > 0) bytes.reserve(static_cast<size_t>(total) * static_cast<size_t>(fileChannels) * 2);
    char block[4096];
    for (;;) {
        int section = 0;
        const long got = ov_read(&vorbis, block, sizeof block, 0, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the data: the decoder goes on after it
        // Zero is the end of the file. An error also stops here, and what was decoded before it is
        // kept.
        if (got <= 0) break;
        bytes.insert(bytes.end(), block, block + got);
    }
    ov_clear(&vorbis);
    return Converted(std::move(bytes), AUDIO_S16LSB, fileChannels, fileRate);
}

StreamMixer::Samples StreamMixer::Converted(std::vector<Uint8> bytes, Uint16 fromFormat, int fromChannels,
                                            int fromRate) const {
    const size_t frameBytes = SDL_AUDIO_BITSIZE(fromFormat) / 8 * static_cast<size_t>(fromChannels);
    if (frameBytes == 0) return nullptr;
    // A trailing partial frame is cut off before conversion.
    bytes.resize(bytes.size() - bytes.size() % frameBytes);
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, fromFormat, static_cast<Uint8>(fromChannels), fromRate, format,
                                        static_cast<Uint8>(channels), frequency);
    if (built < 0) return nullptr;
    // Zero means the layouts already agree and the bytes pass through unchanged.
    if (built > 0) {
        cvt.len = static_cast<int>(bytes.size());
        // SDL converts in place, so the buffer must first grow to the largest size a step needs,
        // and buf is taken after the resize, which may move the data. len_cvt is the true result:
        // 2000 bytes of 16-bit mono become 4000 in stereo at the same rate.
        bytes.resize(bytes.size() * static_cast<size_t>(cvt.len_mult));
        cvt.buf = bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        bytes.resize(static_cast<size_t>(cvt.len_cvt));
    }
    auto out = std::make_shared<std::vector<int16_t>>(bytes.size() / sizeof(int16_t));
    std::memcpy(out->data(), bytes.data(), out->size() * sizeof(int16_t));
    return out;
}

void StreamMixer::Stop(int channel) {
    std::lock_guard<std::mutex> guard(mutex);
    StopLocked(channel);
}

// The caller holds the mutex. The Play methods use this instead of Stop, which would lock the same
// non-recursive mutex twice.
void StreamMixer::StopLocked(int channel) {
    for (auto it = voices.begin(); it != voices.end();) {
        if (it->channel == channel) {
            Close(*it);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

// A voice counts as playing until Mix finds it short, so a sound ending exactly at a buffer's end
// lasts until the next callback.
bool StreamMixer::IsPlaying(int channel) const {
    std::lock_guard<std::mutex> guard(mutex);
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.channel == channel; });
}

void StreamMixer::SetVolume(int channel, float volume) {
    std::lock_guard<std::mutex> guard(mutex);
    for (Voice& v : voices)
        if (v.channel == channel) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void StreamMixer::Callback(void* self, Uint8* stream, int length) {
    static_cast<StreamMixer*>(self)->Mix(stream, length);
}

size_t StreamMixer::ReadOgg(Voice& v, size_t bytes) {
    auto* out = reinterpret_cast<char*>(scratch.data());
    size_t done = 0;
    bool wrapped = false;  // a file that decodes to nothing must not loop for ever
    while (done < bytes) {
        int section = 0;
        // One call may return less than asked for, hence the loop.
        const long got = ov_read(v.vorbis, out + done, static_cast<int>(bytes - done), 0, 2, 1, &section);
        if (got > 0) {
            done += static_cast<size_t>(got);
            wrapped = false;
        } else if (got == OV_HOLE) {
            continue;  // a gap in the data: the decoder goes on after it
        } else {
            // Reaching the end twice with no data in between ends the voice, as does a decoding
            // error or a failed seek.
            if (got < 0 || !v.loop || wrapped || ov_pcm_seek(v.vorbis, 0) != 0) break;
            wrapped = true;
        }
    }
    return done - done % (sizeof(int16_t) * static_cast<size_t>(channels));
}

size_t StreamMixer::ReadSamples(Voice& v, size_t bytes) {
    const size_t want = bytes / sizeof(int16_t);
    size_t done = 0;
    while (done < want) {
        if (v.position >= v.dataBytes) {
            if (!v.loop) break;
            v.position = 0;
        }
        // With 1000 samples, position 900 and 300 wanted, a looping voice copies 100, wraps,
        // copies 200 and stands at 200; without looping it returns just the 100, as 200 bytes.
        const size_t n = std::min<size_t>(want - done, v.dataBytes - v.position);
        std::memcpy(scratch.data() + done, v.samples->data() + v.position, n * sizeof(int16_t));
        done += n;
        v.position += static_cast<uint32_t>(n);
    }
    return done * sizeof(int16_t);
}

size_t StreamMixer::Read(Voice& v, size_t bytes) {
    if (v.vorbis) return ReadOgg(v, bytes);
    if (v.samples) return ReadSamples(v, bytes);
    auto* out = reinterpret_cast<unsigned char*>(scratch.data());
    size_t done = 0;
    while (done < bytes) {
        if (v.position >= v.dataBytes) {
            if (!v.loop || std::fseek(v.file, static_cast<long>(v.dataOffset), SEEK_SET) != 0) break;
            v.position = 0;
        }
        // Stops at the end of the sample data, since a WAV file may hold other chunks after it.
        const size_t want = std::min<size_t>(bytes - done, v.dataBytes - v.position);
        const size_t got = std::fread(out + done, 1, want, v.file);
        done += got;
        v.position += static_cast<uint32_t>(got);
        if (got < want) {
            v.position = v.dataBytes;  // a short file ends the voice (or wraps it)
            if (!v.loop) break;
        }
    }
    return done;
}

void StreamMixer::Mix(Uint8* stream, int length) {
    const size_t samples = static_cast<size_t>(length) / sizeof(int16_t);
    std::lock_guard<std::mutex> guard(mutex);
    if (voices.empty()) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    scratch.resize(samples);
    sum.assign(samples, 0);
    for (auto it = voices.begin(); it != voices.end();) {
        const size_t got = Read(*it, samples * sizeof(int16_t)) / sizeof(int16_t);
        // Volume becomes a whole number from 0 to 256: at 0.5 the gain is 128, and a sample of
        // 10000 adds 1280000, which the division by 256 below turns into 5000.
        const auto gain = static_cast<int32_t>(std::lround(it->volume * 256.0f));
        for (size_t i = 0; i < got; ++i)
            sum[i] += scratch[i] * gain;
        // The samples it did deliver are already in the sum, so the tail of the sound is heard
        // before the voice goes.
        if (got < samples) {
            Close(*it);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
    auto* out = reinterpret_cast<int16_t*>(stream);
    // Clamping waits until the voices are summed, so opposite peaks can cancel first; two samples
    // of 20000 at full volume give 40000, held to 32767 instead of wrapping negative.
    for (size_t i = 0; i < samples; ++i)
        out[i] = static_cast<int16_t>(std::clamp(sum[i] / 256, -32768, 32767));
}
