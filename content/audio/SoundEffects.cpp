#include "content/audio/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Mixer.h"
#include "content/audio/Oscillator.h"
#include "content/audio/Reverb.h"
#include "content/audio/Sequencer.h"
#include "content/audio/Synth.h"

namespace {
constexpr int RATE = 44100;
constexpr double EFFECT_LOUDNESS_DB = -16.0;
constexpr double PEAK_DB = -3.0;

double Hz(const char* name) {
    return Sequencer::KeyToHz(Sequencer::Key(name));
}
size_t At(double seconds) {
    return static_cast<size_t>(std::llround(seconds * RATE));
}
double Cents(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Mixes down through a small room (none when roomSeconds is 0) and trims the end to silence.
AudioBuffer Finish(Mixer& mixer, double roomSeconds, float roomGain) {
    Signal out = mixer.dry;
    if (roomSeconds > 0) {
        const size_t frames = mixer.dry.Frames() + At(roomSeconds * 1.2);
        out = mixer.Render(Reverb(RATE, roomSeconds, 0.5, 0.008), frames, roomGain);
    }
    out.HighPass(20.0);
    // Half a millisecond: too short to soften an attack, long enough that no clip starts on a jump.
    out.FadeIn(0.0005);
    out.TrimTail(-60.0, 0.012);
    return out.ToPcm(EFFECT_LOUDNESS_DB, PEAK_DB);
}

// A short burst of filtered noise with a fast exponential fall: clicks, ticks, knocks.
std::vector<float> Burst(Noise& noise, double seconds, Filter::Mode mode, double hz, double q = 0.8) {
    Filter filter(mode, RATE, hz, q);
    std::vector<float> out(At(seconds));
    const double fall = Envelope::FallFactor(seconds, RATE);
    double amplitude = 1.0;
    for (float& s : out) {
        s = static_cast<float>(amplitude) * filter.Process(noise.White());
        amplitude *= fall;
    }
    if (!out.empty()) out[0] *= 0.5f;
    return out;
}

// Bright reward chime: a quick rising D major arpeggio of bells with a glint on top.
AudioBuffer BallCorrect() {
    Synth synth(RATE, 0xC0);
    Mixer mixer(RATE);
    const char* notes[] = {"A5", "D6", "F#6"};
    for (int i = 0; i < 3; ++i) {
        mixer.Add(At(0.065 * i), synth.Bell(Hz(notes[i]), 0.75, 2.0, 1.6), 0.55f + 0.1f * i, -0.3f + 0.3f * i,
                  0.5f);
    }
    const Partial glint[] = {{Hz("A7"), 0.25, 0.35}, {Hz("D8"), 0.1, 0.2}};
    mixer.Add(At(0.13), synth.Modal(glint, 0.002), 0.6f, 0.2f, 0.6f);
    return Finish(mixer, 0.7, 0.25f);
}

// Soft "wrong": two muted reed notes stepping down, the second sagging in pitch.
AudioBuffer BallFail() {
    Mixer mixer(RATE);
    const struct {
        double start, length, hz, sag;
    } notes[] = {{0.0, 0.13, Hz("G4"), 0.0}, {0.14, 0.26, Hz("E4"), -45.0}};
    for (const auto& n : notes) {
        Envelope envelope(0.01, 0.6, 0.7, 0.09, RATE);
        Oscillator square(Waveform::SQUARE, RATE), sine(Waveform::SINE, RATE);
        Filter soft(Filter::Mode::LOW_PASS, RATE, 1100.0), softer(Filter::Mode::LOW_PASS, RATE, 1400.0);
        std::vector<float> voice;
        const size_t gate = At(n.length);
        for (size_t i = 0; !envelope.Finished(); ++i) {
            if (i == gate) envelope.Release();
            const double x = std::min(1.0, static_cast<double>(i) / gate);
            const double f = n.hz * Cents(n.sag * x * x);
            const float tone = 0.5f * square.Next(f) + 0.5f * sine.Next(f);
            voice.push_back(envelope.Next() * softer.Process(soft.Process(tone)));
        }
        mixer.Add(At(n.start), voice, 1.0f, 0.0f, 0.3f);
    }
    return Finish(mixer, 0.3, 0.15f);
}

// Short glassy ping with a tick at its front: a marble glancing off a mirror.
AudioBuffer BallMirror() {
    Synth synth(RATE, 0xB2);
    Mixer mixer(RATE);
    const double f = Hz("A6");
    const Partial glass[] = {{f, 1.0, 0.26}, {f * 2.76, 0.3, 0.11}, {f * 5.40, 0.12, 0.05}};
    const std::vector<float> left = synth.Modal(glass, 0.0008);
    const Partial glassRight[] = {{f * Cents(6), 1.0, 0.26}, {f * 2.76 * Cents(-5), 0.3, 0.11}};
    const std::vector<float> right = synth.Modal(glassRight, 0.0008);
    mixer.Add(0, left, 0.6f, -0.5f, 0.3f);
    mixer.Add(0, right, 0.6f, 0.5f, 0.3f);
    mixer.Add(0, Burst(synth.Random(), 0.004, Filter::Mode::HIGH_PASS, 4000.0), 0.35f, 0.0f, 0.0f);
    return Finish(mixer, 0.35, 0.15f);
}

// Crisp button click: a tight noise tick on a tiny damped tone.
AudioBuffer Click() {
    Synth synth(RATE, 0xC1);
    Mixer mixer(RATE);
    mixer.Add(0, Burst(synth.Random(), 0.006, Filter::Mode::BAND_PASS, 3500.0, 1.2), 1.0f, 0.0f, 0.0f);
    const Partial body[] = {{1500.0, 0.6, 0.035}, {3700.0, 0.3, 0.02}};
    mixer.Add(0, synth.Modal(body, 0.0004), 1.0f, 0.0f, 0.0f);
    return Finish(mixer, 0.0, 0.0f);
}

// Triumphant fanfare: a brass arpeggio up the D major triad into a held chord, with a low drum
// under the arrival and bells rolling over it.
AudioBuffer CreateElement() {
    Synth synth(RATE, 0xCE);
    Mixer mixer(RATE);
    const char* run[] = {"D4", "F#4", "A4"};
    for (int i = 0; i < 3; ++i)
        mixer.Add(At(0.11 * i), synth.Brass(Hz(run[i]), 0.1, 0.8), 0.5f, -0.2f + 0.2f * i, 0.4f);
    const double arrival = 0.33;
    const char* chord[] = {"D4", "F#4", "A4", "D5"};
    for (int i = 0; i < 4; ++i)
        mixer.Add(At(arrival), synth.Brass(Hz(chord[i]), 0.8, 0.9), 0.32f, -0.3f + 0.2f * i, 0.5f);
    mixer.Add(At(arrival), synth.Kick(0.7), 0.9f, 0.0f, 0.2f);
    const char* bells[] = {"D6", "F#6", "A6", "D7"};
    for (int i = 0; i < 4; ++i)
        mixer.Add(At(arrival + 0.08 * i), synth.Bell(Hz(bells[i]), 0.9, 2.0, 1.0), 0.18f, 0.4f - 0.25f * i,
                  0.6f);
    return Finish(mixer, 1.0, 0.28f);
}

// Soft tap of a glass marble set down on wood, with one small bounce.
AudioBuffer DropMarble() {
    Synth synth(RATE, 0xD5);
    Mixer mixer(RATE);
    const Partial tap[] = {
        {190.0, 0.5, 0.07}, {420.0, 0.35, 0.05}, {2350.0, 0.22, 0.1}, {5900.0, 0.08, 0.05}};
    const std::vector<float> body = synth.Modal(tap, 0.0006);
    for (const auto& [time, gain] : {std::pair{0.0, 1.0f}, std::pair{0.072, 0.28f}}) {
        mixer.Add(At(time), body, gain, 0.0f, 0.2f);
        mixer.Add(At(time), Burst(synth.Random(), 0.005, Filter::Mode::LOW_PASS, 3000.0), 0.4f * gain, 0.0f,
                  0.0f);
    }
    return Finish(mixer, 0.25, 0.12f);
}

// Comic "wah-wah-wah-waaah": a muted horn sliding down by semitones, the mute opening and closing on
// every note, the last one long and wobbling.
AudioBuffer FunFail() {
    Mixer mixer(RATE);
    const double notes[] = {Hz("A3"), Hz("G#3"), Hz("G3"), Hz("F#3")};
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        const double length = last ? 0.9 : 0.3;
        Envelope envelope(0.02, 2.0, 0.85, 0.07, RATE);
        Oscillator sawA(Waveform::SAW, RATE), sawB(Waveform::SAW, RATE, 0.5);
        Filter mute(Filter::Mode::LOW_PASS, RATE, 400.0, 2.2);
        std::vector<float> voice;
        const size_t gate = At(length);
        for (size_t i = 0; !envelope.Finished(); ++i) {
            if (i == gate) envelope.Release();
            const double t = static_cast<double>(i) / RATE;
            const double x = std::min(1.0, t / length);
            const double wobble =
                last ? std::sin(2.0 * std::numbers::pi * 5.5 * t) * std::min(1.0, t / 0.25) : 0.0;
            const double f = notes[n] * Cents(-18.0 * x + 35.0 * wobble);
            // The mute opens quickly and closes slowly; on the last note it flutters with the wobble.
            const double open = last ? 0.55 + 0.45 * wobble : std::sin(std::numbers::pi * std::pow(x, 0.6));
            if (i % 16 == 0) mute.SetCutoff(350.0 + 1500.0 * std::max(open, 0.0) * (1.0 - 0.4 * x * last));
            voice.push_back(envelope.Next() *
                            mute.Process(0.5f * (sawA.Next(f * Cents(-5)) + sawB.Next(f * Cents(5)))));
        }
        mixer.Add(At(n * 0.36), voice, 1.0f, 0.0f, 0.3f);
    }
    return Finish(mixer, 0.6, 0.15f);
}

// Cheerful flourish: a quick run up the pentatonic scale that lands on a bright chord.
AudioBuffer FunFinish() {
    Synth synth(RATE, 0xFF);
    Mixer mixer(RATE);
    const char* run[] = {"D5", "E5", "F#5", "A5", "B5", "D6", "E6"};
    for (int i = 0; i < 7; ++i)
        mixer.Add(At(0.045 * i), synth.Marimba(Hz(run[i]), 0.45), 0.5f, -0.5f + i / 6.0f, 0.4f);
    const double arrival = 0.045 * 7;
    const char* chord[] = {"F#6", "A6", "D7"};
    for (int i = 0; i < 3; ++i) {
        mixer.Add(At(arrival + 0.012 * i), synth.Bell(Hz(chord[i]), 1.0, 2.0, 1.2), 0.3f, -0.3f + 0.3f * i,
                  0.5f);
        mixer.Add(At(arrival + 0.012 * i), synth.Marimba(Hz(chord[i]) / 2.0, 0.7), 0.3f, 0.3f - 0.3f * i,
                  0.4f);
    }
    // A short trill of glints on top.
    for (int i = 0; i < 4; ++i) {
        const Partial glint[] = {{Hz(i % 2 == 0 ? "A7" : "F#7"), 0.2, 0.25}};
        mixer.Add(At(arrival + 0.1 + 0.06 * i), synth.Modal(glint, 0.002), 0.9f - 0.15f * i, 0.35f, 0.7f);
    }
    return Finish(mixer, 0.9, 0.25f);
}

// Pleasant confirm: two soft mallet notes rising a fourth, the second with a bell's sheen.
AudioBuffer LevelSelect() {
    Synth synth(RATE, 0x15);
    Mixer mixer(RATE);
    mixer.Add(0, synth.Marimba(Hz("A5"), 0.3), 0.55f, -0.15f, 0.3f);
    mixer.Add(At(0.075), synth.Marimba(Hz("D6"), 0.4), 0.7f, 0.15f, 0.3f);
    mixer.Add(At(0.075), synth.Bell(Hz("D6"), 0.4, 1.0, 0.8), 0.18f, 0.15f, 0.4f);
    return Finish(mixer, 0.3, 0.15f);
}

// Light pick-up blip: a short tone gliding up an octave.
AudioBuffer SelectMarble() {
    Synth synth(RATE, 0x5E);
    Mixer mixer(RATE);
    std::vector<float> blip(At(0.13));
    double phase = 0.0;
    const double fall = Envelope::FallFactor(0.11, RATE);
    double amplitude = 1.0;
    for (size_t i = 0; i < blip.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = Hz("A5") * std::pow(2.0, -1.0 + std::min(t / 0.05, 1.0));
        const double attack = std::min(1.0, t / 0.002);
        blip[i] =
            static_cast<float>(amplitude * attack * (SineCycles(phase) + 0.15 * SineCycles(2.0 * phase)));
        phase += f / RATE;
        amplitude *= fall;
    }
    mixer.Add(0, blip, 0.8f, 0.0f, 0.2f);
    const Partial glass[] = {{Hz("A7"), 0.12, 0.06}};
    mixer.Add(At(0.03), synth.Modal(glass, 0.001), 1.0f, 0.1f, 0.2f);
    return Finish(mixer, 0.2, 0.1f);
}

// Rising whoosh of the orbs flying in: noise through a band sweeping up, panning across, with a
// faint tone rising two octaves inside it.
AudioBuffer OrbMove() {
    Noise noise(0x0B);
    Mixer mixer(RATE);
    const double seconds = 1.5;
    const size_t frames = At(seconds);
    Signal whoosh(RATE);
    whoosh.Resize(frames);
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& channel = side == 0 ? whoosh.left : whoosh.right;
        Filter band(Filter::Mode::BAND_PASS, RATE, 250.0, 2.5),
            upper(Filter::Mode::BAND_PASS, RATE, 500.0, 3.0);
        double phase = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            const double x = static_cast<double>(i) / frames;
            const double sweep = 250.0 * std::pow(20.0, std::pow(x, 1.3));
            if (i % 16 == 0) {
                band.SetCutoff(sweep);
                upper.SetCutoff(sweep * 2.1);
            }
            // Starts at a third of full strength, swells to the top at 80 %, then dies away.
            const double rise = x < 0.8 ? 0.35 + 0.65 * std::sin(0.5 * std::numbers::pi * x / 0.8)
                                        : std::cos(0.5 * std::numbers::pi * (x - 0.8) / 0.2);
            const double start = std::min(1.0, static_cast<double>(i) / (0.004 * RATE));
            // The orb travels from left to right.
            const double pan = side == 0 ? std::cos(0.5 * std::numbers::pi * (0.2 + 0.6 * x))
                                         : std::sin(0.5 * std::numbers::pi * (0.2 + 0.6 * x));
            const float grain = noise.White();
            const double tone = 0.12 * SineCycles(phase) * (0.6 + 0.4 * SineCycles(phase * 0.02));
            phase += 220.0 * std::pow(4.0, x) / RATE;
            channel[i] = static_cast<float>(rise * start * pan *
                                            (2.0 * band.Process(grain) + 1.2 * upper.Process(grain) + tone));
        }
    }
    mixer.Add(0, whoosh, 1.0f, 0.35f);
    return Finish(mixer, 0.8, 0.2f);
}

// Crackling electric discharge: a zap falling from high to low, a flickering buzz, and a shower of
// sparks that thins out.
AudioBuffer Electric() {
    Noise noise(0xE1);
    Mixer mixer(RATE);
    const double seconds = 1.0;
    const size_t frames = At(seconds);

    std::vector<float> zap(At(0.16));
    Oscillator edge(Waveform::SAW, RATE);
    double phase = 0.0;
    for (size_t i = 0; i < zap.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = 200.0 + 2600.0 * std::exp(-t / 0.03);
        const double level = std::min(1.0, t / 0.001) * std::pow(1.0 - t / 0.16, 2.0);
        zap[i] = static_cast<float>(level) * (static_cast<float>(SineCycles(phase)) + 0.25f * edge.Next(f));
        phase += f / RATE;
    }
    mixer.Add(0, zap, 0.5f, 0.0f, 0.2f);

    // The buzz: two detuned saws whose pitch jitters, through a band, its level held at random for a
    // few milliseconds at a time.
    std::vector<float> buzz(frames);
    Oscillator low(Waveform::SAW, RATE), high(Waveform::SAW, RATE, 0.3);
    Filter band(Filter::Mode::BAND_PASS, RATE, 1800.0, 0.9), cut(Filter::Mode::HIGH_PASS, RATE, 500.0);
    double flicker = 1.0, target = 1.0, jitter = 0.0;
    size_t nextChange = 0;
    for (size_t i = 0; i < frames; ++i) {
        if (i == nextChange) {
            target = noise.Range(0.15, 1.0);
            jitter = noise.Range(-0.08, 0.08);
            nextChange += At(noise.Range(0.012, 0.04));
        }
        flicker += (target - flicker) * 0.01;
        const double x = static_cast<double>(i) / frames;
        const double level = std::min(1.0, i / (0.002 * RATE)) * std::pow(1.0 - x, 1.5);
        const float raw = low.Next(96.0 * (1.0 + jitter)) + 0.7f * high.Next(143.0 * (1.0 - jitter));
        buzz[i] = static_cast<float>(level * flicker) * cut.Process(band.Process(raw));
    }
    mixer.Add(0, buzz, 0.7f, 0.0f, 0.2f);

    // Sparks: many tiny bursts, each with its own colour, crowded at first.
    for (double t = 0.0; t < seconds * 0.95;) {
        const double x = t / seconds;
        const double strength = noise.Range(0.25, 1.0) * (1.0 - x);
        auto spark = Burst(noise, noise.Range(0.001, 0.005), Filter::Mode::BAND_PASS,
                           noise.Range(1800.0, 7000.0), 1.4);
        Filter tame(Filter::Mode::LOW_PASS, RATE, 9000.0);
        for (float& v : spark)
            v = tame.Process(v);
        mixer.Add(At(t), spark, 1.4f * static_cast<float>(strength),
                  static_cast<float>(noise.Range(-0.7, 0.7)), 0.3f);
        t += noise.Range(0.003, 0.03) * (1.0 + 2.0 * x);
    }
    // Hard grit: the sum is driven into a soft clip, as an arc sounds.
    for (auto* channel : {&mixer.dry.left, &mixer.dry.right})
        for (float& s : *channel)
            s = std::tanh(1.8f * s) / 1.8f;
    return Finish(mixer, 0.5, 0.15f);
}

// Deep boom with debris: a falling low thump, a crack at its front, a long dark rumble, and
// fragments pattering down after it.
AudioBuffer Explosion() {
    Noise noise(0xEB);
    Synth synth(RATE, 0xEC);
    Mixer mixer(RATE);

    std::vector<float> boom(At(2.0));
    double phase = 0.0;
    const double fall = Envelope::FallFactor(1.6, RATE);
    double amplitude = 1.0;
    for (size_t i = 0; i < boom.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = 32.0 + 75.0 * std::exp(-t / 0.12);
        const double v = amplitude * std::min(1.0, t / 0.002) * SineCycles(phase);
        // Driven a little so small speakers hear its harmonics.
        boom[i] = static_cast<float>(std::tanh(2.0 * v) / std::tanh(2.0));
        phase += f / RATE;
        amplitude *= fall;
    }
    mixer.Add(0, boom, 0.85f, 0.0f, 0.1f);
    mixer.Add(0, Burst(noise, 0.06, Filter::Mode::LOW_PASS, 4500.0), 0.7f, 0.0f, 0.3f);

    Signal rumble(RATE);
    rumble.Resize(At(2.7));
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& channel = side == 0 ? rumble.left : rumble.right;
        Filter dark(Filter::Mode::LOW_PASS, RATE, 900.0, 0.9), darker(Filter::Mode::LOW_PASS, RATE, 900.0);
        const double rumbleFall = Envelope::FallFactor(2.6, RATE);
        double level = 1.0;
        for (size_t i = 0; i < channel.size(); ++i) {
            const double t = static_cast<double>(i) / RATE;
            if (i % 32 == 0) {
                const double cutoff = 110.0 + 800.0 * std::exp(-t / 0.35);
                dark.SetCutoff(cutoff);
                darker.SetCutoff(cutoff);
            }
            channel[i] = static_cast<float>(level * std::min(1.0, t / 0.005)) *
                         darker.Process(dark.Process(noise.White())) * 2.2f;
            level *= rumbleFall;
        }
    }
    mixer.Add(0, rumble, 0.9f, 0.3f);

    // Debris: bits of stone landing, thicker just after the blast.
    for (int n = 0; n < 45; ++n) {
        const double t = 0.12 + std::pow(noise.Uniform(), 1.8) * 2.1;
        const double f = noise.Range(500.0, 3500.0);
        const double decay = noise.Range(0.03, 0.09);
        const Partial bit[] = {{f, 1.0, decay}, {f * 2.7, 0.4, decay * 0.6}};
        const float strength = static_cast<float>(noise.Range(0.3, 1.0) * (1.0 - t / 2.5));
        const float pan = static_cast<float>(noise.Range(-0.8, 0.8));
        mixer.Add(At(t), synth.Modal(bit, 0.0005), 0.22f * strength, pan, 0.5f);
        mixer.Add(At(t), Burst(noise, 0.004, Filter::Mode::BAND_PASS, f * 1.5), 0.15f * strength, pan, 0.3f);
    }
    return Finish(mixer, 1.8, 0.3f);
}
}  // namespace

AudioBuffer RenderSound(SoundIndex index) {
    switch (index) {
        case SoundIndex::BALL_CORRECT:
            return BallCorrect();
        case SoundIndex::BALL_FAIL:
            return BallFail();
        case SoundIndex::BALL_MIRROR:
            return BallMirror();
        case SoundIndex::CLICK:
            return Click();
        case SoundIndex::CREATE_ELEMENT:
            return CreateElement();
        case SoundIndex::DROP_MARBLE:
            return DropMarble();
        case SoundIndex::FUN_FAIL:
            return FunFail();
        case SoundIndex::FUN_FINISH:
            return FunFinish();
        case SoundIndex::LEVEL_SELECT:
            return LevelSelect();
        case SoundIndex::SELECT_MARBLE:
            return SelectMarble();
    }
    return {};
}

AudioBuffer RenderStoneClip(StoneClip clip) {
    switch (clip) {
        case StoneClip::ORB_MOVE:
            return OrbMove();
        case StoneClip::ELECTRIC:
            return Electric();
        case StoneClip::EXPLOSION:
            return Explosion();
    }
    return {};
}
