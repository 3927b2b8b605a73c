/*
 * Compares the length read from a built Ogg file with a fresh rendering of the same music, then
 * checks that unreadable files are refused.
 */
#include "engine/audio/OggInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/audio/Music.h"

// The built music (rendered, then encoded at build time) is as long as the synthesis made it.
TEST(OggInfo, BuiltMusicHasTheRenderedLength) {
    const std::string path = MARBLE_BINARY_DIR "/assets/audio/music_menu.ogg";
    float seconds = 0;
    ASSERT_TRUE(OggInfo::Seconds(path, &seconds)) << path;
    EXPECT_NEAR(seconds, RenderMusic(MusicIndex::MENU).Seconds(), 0.01);
}

TEST(OggInfo, RefusesWhatIsNotOggVorbis) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "oggInfo_test";
    std::filesystem::create_directories(dir);
    const std::string notOgg = MARBLE_BINARY_DIR "/assets/fonts/DejaVuSans.ttf";
    const std::string truncated = (dir / "short.ogg").string();
    // The temporary stream closes as this statement ends, so its four bytes are written before the
    // loop reads them.
    std::ofstream(truncated, std::ios::binary) << "OggS";
    // No length is negative: -1 surviving all three calls shows that a refusal leaves the output
    // untouched.
    float seconds = -1;
    for (const std::string& path : {notOgg, truncated, (dir / "missing.ogg").string()})
        EXPECT_FALSE(OggInfo::Seconds(path, &seconds)) << path;
    EXPECT_EQ(seconds, -1);
    std::filesystem::remove_all(dir);
}
