#include "content/audio/Music.h"

#include <span>
#include <string_view>
#include <vector>

#include "content/audio/Echo.h"
#include "content/audio/Mixer.h"
#include "content/audio/Reverb.h"
#include "content/audio/Sequencer.h"
#include "content/audio/Synth.h"

namespace {
constexpr int RATE = 44100;
// Rendered past the loop's end by this much, so every release, echo and reverb tail has died away
// before it is folded back onto the start.
constexpr double TAIL_SECONDS = 10.0;
// Music sits a few dB under the effects; the game's volumes do the rest.
constexpr double MUSIC_LOUDNESS_DB = -20.0;
constexpr double PEAK_DB = -3.0;

struct Chord {
    double beat;
    double beats;
    std::string_view bass;
    std::string_view pad;
    std::string_view tones;  // the notes the arpeggios and bells pick from, low to high
};

const Chord& ChordAt(std::span<const Chord> chords, double beat) {
    for (const Chord& chord : chords)
        if (beat >= chord.beat && beat < chord.beat + chord.beats) return chord;
    return chords.back();
}

std::vector<double> Hz(std::string_view names) {
    std::vector<double> hz;
    for (int key : Sequencer::Keys(names))
        hz.push_back(Sequencer::KeyToHz(key));
    return hz;
}

AudioBuffer Finish(Signal mix, size_t loopFrames) {
    mix.HighPass(18.0);
    mix.FoldLoop(loopFrames);
    return mix.ToPcm(MUSIC_LOUDNESS_DB, PEAK_DB);
}

// D major at 64 beats a minute, sixteen bars: a slow pad with a deep bass under it, glassy bells that
// cascade through a long echo, wind that swells every four bars, and in the second half a breathy
// melody over the bells.
AudioBuffer RenderMenu() {
    const Sequencer seq(64.0, RATE);
    Synth synth(RATE, 0x6D656E75);
    Noise feel(0x68756D61);
    Mixer mixer(RATE);
    Signal bells(RATE);
    const double loopBeats = 64.0;

    static constexpr Chord CHORDS[] = {
        {0, 8, "D2", "F#3 A3 C#4 E4", "D5 F#5 A5 C#6 E6"},    // Dmaj9
        {8, 8, "B1", "F#3 A3 C#4 D4", "D5 F#5 A5 B5 C#6"},    // Bm9
        {16, 8, "G2", "F#3 A3 B3 D4", "D5 F#5 A5 B5 D6"},     // Gmaj9
        {24, 4, "A1", "E3 A3 B3 D4", "E5 A5 B5 D6 E6"},       // Asus4
        {28, 4, "A1", "E3 G3 C#4 E4", "E5 G5 A5 C#6 E6"},     // A7
        {32, 8, "E2", "F#3 G3 B3 D4", "E5 F#5 G5 B5 D6"},     // Em9
        {40, 8, "F#2", "E3 A3 C#4 F#4", "E5 F#5 A5 C#6 E6"},  // F#m7
        {48, 8, "G2", "F#3 A3 B3 D4", "D5 F#5 A5 B5 D6"},     // Gmaj9
        {56, 4, "A1", "E3 A3 B3 D4", "E5 A5 B5 D6 E6"},       // Asus4
        {60, 4, "A1", "E3 G3 C#4 E4", "E5 G5 A5 C#6 E6"},     // A7, back to D
    };

    for (const Chord& chord : CHORDS) {
        const size_t at = seq.Frame(chord.beat);
        const double length = seq.Seconds(chord.beats);
        const std::vector<double> pad = Hz(chord.pad);
        // Held a little past the change, so one chord melts into the next.
        mixer.Add(at, synth.Pad(pad, length + 0.4, 1.8, 2.6, 950.0), 0.34f, 0.55f);
        const double root = Hz(chord.bass)[0];
        mixer.Add(at, synth.Bass(root, length - 0.2, 0.35, 1.2), 0.26f, 0.0f, 0.08f);
    }

    // Bell cascades, two bars a cycle: busier while the bells carry the tune, sparse under the melody.
    struct Strike {
        double beat;
        int tone;
        float velocity;
    };
    static constexpr Strike BUSY[] = {{0, 0, 1.0f}, {1, 2, 0.6f},  {2, 4, 0.75f}, {3.5, 3, 0.6f},
                                      {4, 1, 0.7f}, {5, 3, 0.55f}, {6, 2, 0.65f}, {7, 4, 0.5f}};
    static constexpr Strike SPARSE[] = {{0, 0, 0.8f}, {2.5, 4, 0.55f}, {4.5, 2, 0.5f}, {6.5, 3, 0.45f}};
    for (double cycle = 0; cycle < loopBeats; cycle += 8) {
        const bool busy = cycle < 32;
        const std::span<const Strike> strikes =
            busy ? std::span<const Strike>(BUSY) : std::span<const Strike>(SPARSE);
        for (const Strike& strike : strikes) {
            const double beat = cycle + strike.beat;
            const std::vector<int> tones = Sequencer::Keys(ChordAt(CHORDS, beat).tones);
            const int key = tones[static_cast<size_t>(strike.tone) % tones.size()];
            const double hz = Sequencer::KeyToHz(key);
            const float velocity = strike.velocity * static_cast<float>(feel.Range(0.9, 1.05));
            const float pan = static_cast<float>((key - 78) / 14.0 + feel.Range(-0.15, 0.15));
            const size_t at = seq.Frame(beat) + static_cast<size_t>(feel.Range(0, 0.012) * RATE);
            bells.AddMono(at, synth.Bell(hz, 3.4, 3.5, 1.3), 0.2f * velocity, pan);
        }
    }

    // The melody, in the second half.
    const std::vector<Note> melody = Sequencer::Phrase(
        32, "B4:3 A4:1 F#4:4 E4:1.5 F#4:0.5 A4:2 C#5:4 B4:3 A4:1 F#4:2 D4:2 E4:3 D4:1 E4:4@0.85");
    for (const Note& note : melody) {
        const double hz = Sequencer::KeyToHz(note.key);
        const double gate = seq.Seconds(note.beats) * 0.92;
        mixer.Add(seq.Frame(note.beat), synth.Flute(hz, gate, 0.14, 0.7), 0.26f * note.velocity, -0.12f,
                  0.7f);
    }

    for (double beat = 0; beat < loopBeats; beat += 16) {
        mixer.Add(seq.Frame(beat + 1), synth.Wind(seq.Seconds(13), 280.0, 1500.0), 0.16f, 0.5f);
    }

    const size_t loopFrames = seq.Frame(loopBeats);
    const size_t frames = loopFrames + static_cast<size_t>(TAIL_SECONDS * RATE);
    bells.Resize(frames);
    Echo(RATE, seq.Seconds(1.5), 0.38f, 2600.0).Process(bells, 0.35f);
    mixer.Add(0, bells, 1.0f, 0.6f);
    return Finish(mixer.Render(Reverb(RATE, 3.6, 0.45, 0.03), frames), loopFrames);
}

// C major at 84 beats a minute, twenty-four bars in three sections: plucked arpeggios in eighths over
// a soft bass, shaker and kick, with a marimba tune in the second and third sections. The last
// chord (Am7) leads back into the first (Fmaj7).
AudioBuffer RenderGame() {
    const Sequencer seq(84.0, RATE);
    Synth synth(RATE, 0x67616D65);
    Noise feel(0x67726F76);
    Mixer mixer(RATE);
    Signal echoed(RATE);
    const double loopBeats = 96.0;

    static constexpr Chord F = {0, 4, "F2", "F3 A3 C4 E4", "F3 A3 C4 E4 F4 A4"};
    static constexpr Chord G6 = {0, 4, "G2", "G3 B3 D4 E4", "G3 B3 D4 E4 G4 B4"};
    static constexpr Chord EM = {0, 4, "E2", "E3 G3 B3 D4", "E3 G3 B3 D4 E4 G4"};
    static constexpr Chord AM = {0, 4, "A2", "A3 C4 E4 G4", "A3 C4 E4 G4 A4 C5"};
    static constexpr Chord DM = {0, 4, "D2", "D3 F3 A3 C4", "D3 F3 A3 C4 D4 F4"};
    static constexpr Chord GS = {0, 4, "G2", "G3 C4 D4 F4", "G3 C4 D4 F4 G4 C5"};
    const Chord* bars[] = {&F,  &G6, &EM, &AM, &F,  &G6, &EM, &AM,   // A: arpeggios alone
                           &DM, &EM, &F,  &G6, &DM, &EM, &F,  &GS,   // B: first tune
                           &F,  &G6, &EM, &AM, &F,  &G6, &EM, &AM};  // A': second tune

    static constexpr int RISE_AND_FALL[] = {0, 1, 2, 3, 4, 3, 2, 1};
    static constexpr int WEAVE[] = {0, 2, 1, 3, 2, 4, 3, 5};
    for (int bar = 0; bar < 24; ++bar) {
        const Chord& chord = *bars[bar];
        const double start = bar * 4.0;
        const int section = bar / 8;
        const size_t at = seq.Frame(start);

        mixer.Add(at, synth.Pad(Hz(chord.pad), seq.Seconds(4) + 0.1, 0.6, 1.2, 1100.0), 0.1f, 0.5f);

        const double root = Hz(chord.bass)[0];
        if (section == 0) {
            mixer.Add(at, synth.Bass(root, seq.Seconds(3.6), 0.015, 0.25), 0.26f, 0.0f, 0.05f);
        } else {
            mixer.Add(at, synth.Bass(root, seq.Seconds(1.6), 0.012, 0.2), 0.26f, 0.0f, 0.05f);
            mixer.Add(seq.Frame(start + 2.5), synth.Bass(root, seq.Seconds(1.2), 0.012, 0.2), 0.19f, 0.0f,
                      0.05f);
        }

        const std::vector<double> pool = Hz(chord.tones);
        const int* pattern = section == 1 ? WEAVE : RISE_AND_FALL;
        for (int step = 0; step < 8; ++step) {
            const double beat = start + step * 0.5;
            const float accent = step == 0 ? 1.0f : step == 4 ? 0.85f : step % 2 == 0 ? 0.7f : 0.55f;
            const float velocity = accent * static_cast<float>(feel.Range(0.92, 1.06));
            const size_t noteAt = seq.Frame(beat) + static_cast<size_t>(feel.Range(0, 0.006) * RATE);
            const float pan = step % 2 == 0 ? -0.3f : 0.3f;
            echoed.AddMono(noteAt, synth.Pluck(pool[static_cast<size_t>(pattern[step])], 1.3, 0.7),
                           0.3f * velocity, pan);

            // Shaker on the off-beats throughout, on every eighth once the tune has come in.
            if (step % 2 == 1 || section > 0) {
                const float shake = step % 2 == 1 ? 1.0f : 0.45f;
                mixer.Add(seq.Frame(beat), synth.Shaker(0.09, 6500.0), 0.05f * shake, 0.35f, 0.25f);
            }
        }

        mixer.Add(at, synth.Kick(0.4), 0.24f, 0.0f, 0.0f);
        if (section > 0) {
            mixer.Add(seq.Frame(start + 2), synth.Kick(0.35), 0.17f, 0.0f, 0.0f);
            static constexpr Partial BLOCK[] = {{1150.0, 1.0, 0.06}, {2710.0, 0.35, 0.035}};
            mixer.Add(seq.Frame(start + 3), synth.Modal(BLOCK, 0.001), 0.06f, -0.35f, 0.3f);
        }
    }

    const std::vector<Note> firstTune =
        Sequencer::Phrase(32,
                          "A4:1.5 C5:0.5 D5:2 E5:1.5 D5:0.5 B4:2 C5:1 A4:1 C5:1 E5:1 D5:3 r:1 "
                          "A4:1.5 C5:0.5 D5:1 F5:1 E5:2 G5:1 E5:1 E5:1.5 C5:0.5 A4:2 G4:1 C5:1 D5:2");
    const std::vector<Note> secondTune =
        Sequencer::Phrase(64,
                          "E5:1 C5:1 A4:2 B4:1 D5:1 E5:2 D5:1.5 B4:0.5 G4:2 A4:1 C5:1 E5:2 "
                          "A5:1.5 G5:0.5 E5:2 D5:1 E5:1 G5:2 E5:1.5 D5:0.5 B4:2 C5:1 A4:3");
    for (const auto* tune : {&firstTune, &secondTune}) {
        for (const Note& note : *tune) {
            const double hz = Sequencer::KeyToHz(note.key);
            echoed.AddMono(seq.Frame(note.beat), synth.Marimba(hz, 1.4), 0.42f * note.velocity, 0.12f);
        }
    }

    const size_t loopFrames = seq.Frame(loopBeats);
    const size_t frames = loopFrames + static_cast<size_t>(TAIL_SECONDS * RATE);
    echoed.Resize(frames);
    Echo(RATE, seq.Seconds(0.75), 0.28f, 3000.0).Process(echoed, 0.22f);
    mixer.Add(0, echoed, 1.0f, 0.35f);
    return Finish(mixer.Render(Reverb(RATE, 2.2, 0.5, 0.02), frames), loopFrames);
}
}  // namespace

AudioBuffer RenderMusic(MusicIndex index) {
    return index == MusicIndex::GAME ? RenderGame() : RenderMenu();
}
