// The synthesised music and effects: every clip the game ships is checked for the faults a listener
// would hear (clipping, DC, clicks at the ends, a jump at the loop point) and for reproducibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/audio/AudioCatalog.h"
#include "content/audio/Sequencer.h"
#include "content/audio/WavFile.h"

namespace {
constexpr double FULL_SCALE = 32768.0;

double Db(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

int16_t Sample(const AudioBuffer& b, size_t frame, int channel) {
    return b.samples[frame * static_cast<size_t>(b.channels) + static_cast<size_t>(channel)];
}

double RmsDb(const AudioBuffer& b, size_t firstFrame, size_t frames) {
    double sum = 0;
    for (size_t i = firstFrame * 2; i < (firstFrame + frames) * 2; ++i)
        sum += double(b.samples[i]) * b.samples[i];
    return Db(std::sqrt(sum / (2.0 * frames)) / FULL_SCALE);
}

// Seconds, shortest and longest that still suit the clip's use.
const std::map<std::string, std::pair<double, double>>& ExpectedLengths() {
    static const std::map<std::string, std::pair<double, double>> lengths = {
        {"music_menu.wav", {40, 90}},        {"music_game.wav", {40, 90}},
        {"ball_correct.wav", {0.3, 1.2}},    {"ball_fail.wav", {0.25, 1.0}},
        {"ball_mirror.wav", {0.08, 0.5}},    {"click.wav", {0.015, 0.12}},
        {"create_element.wav", {1.0, 2.0}},  {"drop_marble.wav", {0.08, 0.4}},
        {"fun_fail.wav", {0.8, 2.5}},        {"fun_finish.wav", {0.5, 2.0}},
        {"level_select.wav", {0.2, 0.8}},    {"select_marble.wav", {0.05, 0.3}},
        {"stone_orb_move.wav", {0.6, 2.5}},  {"stone_electric.wav", {0.4, 2.0}},
        {"stone_explosion.wav", {1.2, 4.0}},
    };
    return lengths;
}

// One rendered clip a test; each test renders its own, so they can run side by side.
class EachClip : public ::testing::TestWithParam<size_t> {
protected:
    const ClipRecipe& Recipe() const { return AllClips()[GetParam()]; }
};

std::string ClipTestName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name(AllClips()[info.param].fileName);
    name = name.substr(0, name.find('.'));
    return name;
}
}  // namespace

TEST(Audio, CatalogNamesEveryClip) {
    ASSERT_EQ(AllClips().size(), ExpectedLengths().size());
    for (const ClipRecipe& clip : AllClips()) {
        const std::string name(clip.fileName);
        EXPECT_TRUE(ExpectedLengths().contains(name)) << name;
        EXPECT_EQ(clip.loops, name.starts_with("music_")) << name;
    }
    EXPECT_EQ(SoundFileName(SoundIndex::BALL_CORRECT), "ball_correct.wav");
    EXPECT_EQ(SoundFileName(SoundIndex::SELECT_MARBLE), "select_marble.wav");
    EXPECT_EQ(MusicFileName(MusicIndex::MENU), "music_menu.wav");
    EXPECT_EQ(MusicFileName(MusicIndex::GAME), "music_game.wav");
    EXPECT_EQ(StoneClipFileName(StoneClip::ORB_MOVE), "stone_orb_move.wav");
    EXPECT_EQ(StoneClipFileName(StoneClip::EXPLOSION), "stone_explosion.wav");
}

TEST_P(EachClip, SoundsClean) {
    const AudioBuffer b = Recipe().render();
    ASSERT_EQ(b.sampleRate, 44100);
    ASSERT_EQ(b.channels, 2);
    ASSERT_EQ(b.samples.size() % 2, 0u);
    const auto [shortest, longest] = ExpectedLengths().at(std::string(Recipe().fileName));
    EXPECT_GE(b.Seconds(), shortest);
    EXPECT_LE(b.Seconds(), longest);

    int peak = 0;
    for (int16_t s : b.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Peaks stop at -3 dBFS; a clip far below it would be lost under the others.
    EXPECT_LE(Db(peak / FULL_SCALE), -2.95);
    EXPECT_GE(Db(peak / FULL_SCALE), -14.0);
    // Loudness, as the RMS of the loudest 0.3 s, lands in one band for every clip.
    const size_t window = std::min<size_t>(b.Frames(), 13230);
    double loudest = -200;
    for (size_t at = 0; at + window <= b.Frames(); at += 2205)
        loudest = std::max(loudest, RmsDb(b, at, window));
    EXPECT_GE(loudest, -28.0);
    EXPECT_LE(loudest, -15.0);

    for (int channel = 0; channel < 2; ++channel) {
        double sum = 0;
        for (size_t i = 0; i < b.Frames(); ++i)
            sum += Sample(b, i, channel);
        EXPECT_LT(std::abs(sum / b.Frames()) / FULL_SCALE, 0.001) << "DC offset on channel " << channel;
    }

    const size_t last = b.Frames() - 1;
    if (Recipe().loops) {
        for (int channel = 0; channel < 2; ++channel) {
            // Played round, the last 10 ms run into the first 10 ms. A click stands out from its
            // surroundings as a large second difference (the change of slope between neighbouring
            // steps); at the join it must be no larger than anywhere else around it.
            const size_t n = 441;
            std::vector<double> around;
            for (size_t i = b.Frames() - n; i < b.Frames(); ++i)
                around.push_back(Sample(b, i, channel));
            for (size_t i = 0; i < n; ++i)
                around.push_back(Sample(b, i, channel));
            double atJoin = 0, elsewhere = 0;
            for (size_t i = 1; i + 1 < around.size(); ++i) {
                const double bend = std::abs(around[i + 1] - 2 * around[i] + around[i - 1]);
                double& worst = i == n - 1 || i == n ? atJoin : elsewhere;
                worst = std::max(worst, bend);
            }
            EXPECT_LE(atJoin, elsewhere) << "click at the loop point on channel " << channel;
        }
        // A loop that faded out and in again would join without a jump, yet leave a gap.
        EXPECT_GT(RmsDb(b, 0, 44100), -40.0);
        EXPECT_GT(RmsDb(b, b.Frames() - 44100, 44100), -40.0);
    } else {
        size_t onset = 0;
        while (onset < b.Frames() && std::abs(Sample(b, onset, 0)) < 328 &&
               std::abs(Sample(b, onset, 1)) < 328)
            ++onset;
        EXPECT_LE(onset, 441u) << "silent lead-in of " << onset << " frames";  // -40 dBFS within 10 ms
        for (int channel = 0; channel < 2; ++channel) {
            // Starting or stopping away from zero would click.
            EXPECT_LE(std::abs(Sample(b, 0, channel)), 64);
            EXPECT_LE(std::abs(Sample(b, last, channel)), 4);
        }
    }
}

TEST_P(EachClip, RendersTheSameEveryTime) {
    const AudioBuffer first = Recipe().render();
    // Another clip in between, so no clip may depend on state one before it left behind.
    AllClips()[(GetParam() + 1) % AllClips().size()].render();
    EXPECT_TRUE(Recipe().render().samples == first.samples);
}

INSTANTIATE_TEST_SUITE_P(Audio, EachClip, ::testing::Range<size_t>(0, AllClips().size()), ClipTestName);

TEST(Audio, NoteNamesAndPhrases) {
    for (const auto& [name, key] :
         {std::pair{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"B1", 35}, {"C#6", 85}})
        EXPECT_EQ(Sequencer::Key(name), key) << name;
    EXPECT_NEAR(Sequencer::KeyToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(Sequencer::KeyToHz(57), 220.0, 1e-9);

    const std::vector<Note> notes = Sequencer::Phrase(8, "E4:1.5 r:0.5 D4:2@0.6");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_DOUBLE_EQ(notes[1].beat, 10.0);  // the rest moved it on
    EXPECT_DOUBLE_EQ(notes[1].beats, 2.0);
    EXPECT_EQ(notes[1].key, 62);
    EXPECT_FLOAT_EQ(notes[1].velocity, 0.6f);
    EXPECT_THROW(Sequencer::Phrase(0, "H4:1"), std::invalid_argument);
}

TEST(WavFile, HeaderDescribesTheSamples) {
    AudioBuffer buffer;
    buffer.samples = {1, -2, 300, -32767};
    const std::vector<uint8_t> bytes = EncodeWav(buffer);
    ASSERT_EQ(bytes.size(), 44u + 8u);
    auto u32 = [&](size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    auto tag = [&](size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    EXPECT_EQ(tag(0), "RIFF");
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), 8u);
    // Little-endian two's complement.
    EXPECT_EQ(u16(44), 1);
    EXPECT_EQ(u16(46), 0xFFFE);
    EXPECT_EQ(u16(50), 0x8001);
}
