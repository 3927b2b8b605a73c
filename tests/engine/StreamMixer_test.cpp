// The game's mixer on a real SDL audio device: an Ogg Vorbis track in the device's layout plays from
// its file, effects are decoded whole into the device's layout and end by themselves; what is not a
// sound is refused.
#include "engine/backend/sdl/StreamMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/OggInfo.h"

namespace {
const std::string AUDIO_DIR = MARBLE_BINARY_DIR "/assets/audio/";

// The mixer on an open device, closed again before the mixer goes.
class MixerOnDevice : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << SDL_GetError();
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16LSB;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &StreamMixer::Callback;
        want.userdata = &mixer;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        ASSERT_NE(device, 0u) << SDL_GetError();
        SDL_PauseAudioDevice(device, 0);
    }
    void TearDown() override {
        if (device != 0) SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    StreamMixer mixer{44100, AUDIO_S16LSB, 2};
    SDL_AudioDeviceID device = 0;
};
}  // namespace

TEST_F(MixerOnDevice, PlaysOggMusicAndRefusesOtherFiles) {
    EXPECT_TRUE(mixer.PlayOgg(3, AUDIO_DIR + "music_menu.ogg", 0.5f, true));
    EXPECT_TRUE(mixer.IsPlaying(3));
    EXPECT_FALSE(mixer.PlayOgg(4, MARBLE_BINARY_DIR "/assets/fonts/DejaVuSans.ttf", 1.0f, false));
    EXPECT_FALSE(mixer.IsPlaying(4));
    EXPECT_FALSE(mixer.Decode(MARBLE_BINARY_DIR "/assets/fonts/DejaVuSans.ttf"));
    EXPECT_FALSE(mixer.Decode(AUDIO_DIR + "missing.ogg"));
    SDL_Delay(100);  // the device's thread decodes a few blocks meanwhile
    EXPECT_TRUE(mixer.IsPlaying(3));
    mixer.Stop(3);
    EXPECT_FALSE(mixer.IsPlaying(3));
}

// An effect is as long decoded as its file says, in whole stereo frames, and not silent; played once
// it ends by itself, looped it goes on until stopped, and a new sound on its channel replaces it.
TEST_F(MixerOnDevice, DecodedEffectPlaysFromMemory) {
    const std::string click = AUDIO_DIR + "click.ogg";
    const StreamMixer::Samples samples = mixer.Decode(click);
    ASSERT_TRUE(samples);
    float seconds = 0;
    ASSERT_TRUE(OggInfo::Seconds(click, &seconds));
    EXPECT_EQ(samples->size() % 2, 0u);
    EXPECT_NEAR(static_cast<double>(samples->size()) / 2 / 44100, seconds, 0.002);
    int peak = 0;
    for (int16_t v : *samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 1000);

    EXPECT_TRUE(mixer.PlaySamples(0, samples, 1.0f, false));
    EXPECT_TRUE(mixer.IsPlaying(0));
    EXPECT_TRUE(mixer.PlaySamples(1, samples, 0.5f, true));
    EXPECT_FALSE(mixer.PlaySamples(2, nullptr, 1.0f, false));
    SDL_Delay(static_cast<Uint32>(seconds * 1000) + 300);
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.PlayOgg(1, AUDIO_DIR + "music_game.ogg", 1.0f, false));
    mixer.Stop(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
}
