// The music streams: an Ogg Vorbis track in the device's layout plays from its file; what is not Ogg
// Vorbis is refused.
#include "engine/backend/sdl/StreamMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

TEST(StreamMixer, PlaysOggMusicAndRefusesOtherFiles) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    {
        StreamMixer mixer(44100, AUDIO_S16LSB, 2);
        EXPECT_TRUE(mixer.PlayOgg(3, MARBLE_BINARY_DIR "/assets/audio/music_menu.ogg", 0.5f, true));
        EXPECT_TRUE(mixer.IsPlaying(3));
        EXPECT_FALSE(mixer.PlayOgg(4, MARBLE_BINARY_DIR "/assets/audio/click.wav", 1.0f, false));
        EXPECT_FALSE(mixer.IsPlaying(4));
        SDL_Delay(100);  // the device's thread decodes a few blocks meanwhile
        EXPECT_TRUE(mixer.IsPlaying(3));
        mixer.Stop(3);
        EXPECT_FALSE(mixer.IsPlaying(3));
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
