/*
 * Renders synthetic instrument notes and noise textures, one buffer per call. Struck voices get
 * their length from a decay time, and Pluck and Marimba do so by building partials for Modal to
 * sum. Flute, Bass and Brass instead run until their envelope finishes after a release at the
 * gate, while Pad and Wind fill stereo signals of a length fixed in advance. The noise source is
 * the state shared between calls: Marimba, Flute, Pad, Shaker and Wind advance it, so reordering
 * them changes the output for a given seed.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/audio/Envelope.h"
#include "content/audio/Filter.h"
#include "content/audio/Oscillator.h"

namespace {
// Decaying voices run on to -80 dB, a third past their 60 dB time, so none stops on an audible step.
constexpr double RING_OUT = 4.0 / 3.0;

// Turns a pitch offset into a frequency factor: 1200 cents doubles the frequency, and 7 cents
// gives about 1.004.
double Cents(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Smooth 0→1 over the first attackFrames frames.
double AttackGain(size_t i, double attackFrames) {
    // Covers a zero attack before the division below. The curve is level at both ends, so the gain
    // meets 1 without a corner; halfway through it is 0.5.
    if (attackFrames <= 0 || i >= attackFrames) return 1.0;
    const double x = i / attackFrames;
    return x * x * (3.0 - 2.0 * x);
}
}  // namespace

Synth::Synth(int rate, uint64_t seed) : sampleRate(rate), noise(seed) {}

size_t Synth::Frames(double seconds) const {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * sampleRate));
}

// Sums decaying sines into one buffer sized for the longest decay, with shorter partials stopping
// early. An empty list gives an empty buffer.
std::vector<float> Synth::Modal(std::span<const Partial> partials, double attack) const {
    double longest = 0;
    for (const Partial& p : partials)
        longest = std::max(longest, p.decay);
    std::vector<float> out(Frames(longest * RING_OUT), 0.0f);
    const double attackFrames = attack * sampleRate;
    for (const Partial& p : partials) {
        // Partials close to half the sample rate would alias, so at 44100 Hz those from 19845 Hz
        // up are left out. They have already counted towards the buffer length, which therefore
        // doesn't depend on pitch.
        if (p.hz >= 0.45 * sampleRate || p.hz <= 0) continue;
        // A decaying sine as a two-pole resonator: y[n] = 2r·cos(w)·y[n-1] - r²·y[n-2], started at
        // zero phase so the partial enters without a step.
        const double r = Envelope::FallFactor(p.decay, sampleRate);
        const double w = 2.0 * std::numbers::pi * p.hz / sampleRate;
        const double c1 = 2.0 * r * std::cos(w), c2 = -r * r;
        const size_t length = std::min(out.size(), Frames(p.decay * RING_OUT));
        // These are y[0] = 0 and y[1] of amplitude * r^n * sin(w * n). The loop starts at frame 1
        // because frame 0 is zero, and the recurrence then needs no further sine calls.
        double previous = 0.0, current = p.amplitude * r * std::sin(w);
        for (size_t i = 1; i < length; ++i) {
            out[i] += static_cast<float>(current);
            const double next = c1 * current + c2 * previous;
            previous = current;
            current = next;
        }
    }
    // The attack shapes the finished sum, so the partials share one onset whatever their decay.
    for (size_t i = 0; i < out.size() && i < attackFrames; ++i)
        out[i] *= static_cast<float>(AttackGain(i, attackFrames));
    return out;
}

// Frequency modulation: a second sine at hz * ratio pushes the carrier's phase about. The push
// fades in 0.4 of the decay time, so the note starts bright and ends as nearly a plain sine. A
// ratio of 2 puts the overtones on the odd harmonics.
std::vector<float> Synth::Bell(double hz, double decay, double ratio, double index) const {
    std::vector<float> out(Frames(decay * RING_OUT));
    const double fall = Envelope::FallFactor(decay, sampleRate);
    const double indexFall = Envelope::FallFactor(decay * 0.4, sampleRate);
    const double attackFrames = 0.002 * sampleRate;
    double amplitude = 1.0, depth = index, carrier = 0.0, modulator = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double mod = depth * SineCycles(modulator);
        // The modulation depth is in radians but SineCycles counts in cycles, hence the division:
        // an index of 2 shifts the phase by up to about 0.32 of a cycle.
        out[i] = static_cast<float>(amplitude * AttackGain(i, attackFrames) *
                                    SineCycles(carrier + mod / (2.0 * std::numbers::pi)));
        carrier += hz / sampleRate;
        modulator += hz * ratio / sampleRate;
        amplitude *= fall;
        depth *= indexFall;
    }
    return out;
}

std::vector<float> Synth::Pluck(double hz, double decay, double brightness) const {
    std::vector<Partial> partials;
    // The limit of 0.4 leaves room for the stretch below. At k = 24 that is about 1.042, giving at
    // most 0.417 of the sample rate, so Modal's cut-off at 0.45 doesn't drop a partial.
    for (int k = 1; k <= 24 && k * hz < 0.4 * sampleRate; ++k) {
        // Plucked near one end: all harmonics present, a few softened by the pluck position.
        const double position = std::abs(std::sin(std::numbers::pi * k * 0.21));
        // The 0.35 floor keeps a harmonic audible even where the position term is near zero.
        // Brightness below 1 thins the upper harmonics on top of the 1/k fall.
        const double amplitude = std::pow(brightness, k - 1) * (0.35 + 0.65 * position) / k;
        // Upper partials run slightly sharp, as on a stiff string: the tenth is multiplied by
        // about 1.0075, some 13 cents.
        const double stretch = std::sqrt(1.0 + 0.00015 * k * k);
        // Higher harmonics die sooner, so the tone mellows as it rings; the fifth lasts decay /
        // 2.8.
        partials.push_back({hz * k * stretch, amplitude, decay / (1.0 + 0.45 * (k - 1))});
    }
    return Modal(partials, 0.0015);
}

std::vector<float> Synth::Marimba(double hz, double decay) {
    const Partial partials[] = {
        {hz, 1.0, decay}, {hz * 3.93, 0.28, decay * 0.22}, {hz * 9.2, 0.06, decay * 0.08}};
    std::vector<float> out = Modal(partials, 0.002);
    // The mallet's felt: a brief dull knock under the tone.
    Filter felt(Filter::Mode::LOW_PASS, sampleRate, std::min(hz * 6.0, 5000.0));
    // Bounded by the tone's length so the knock can't write past it. An empty tone gives 0, and
    // the loop that divides by knock doesn't run.
    const size_t knock = std::min(out.size(), Frames(0.006));
    for (size_t i = 0; i < knock; ++i) {
        const double fade = 1.0 - static_cast<double>(i) / knock;
        out[i] += static_cast<float>(0.15 * fade * fade * AttackGain(i, 0.001 * sampleRate)) *
                  felt.Process(noise.White());
    }
    return out;
}

std::vector<float> Synth::Flute(double hz, double gate, double attack, double release) {
    Envelope envelope(attack, 1.5, 0.8, release, sampleRate);
    Filter breath(Filter::Mode::BAND_PASS, sampleRate, hz * 2.0, 2.5);
    Filter hush(Filter::Mode::LOW_PASS, sampleRate, hz * 4.0);
    std::vector<float> out;
    out.reserve(Frames(gate + release));
    const size_t gateFrames = Frames(gate);
    double phase = 0.0, vibrato = 0.0;
    // The envelope alone ends this loop, so the release at the gate must happen; the reserve above
    // is only a size estimate. Bass and Brass work the same way.
    for (size_t i = 0; !envelope.Finished(); ++i) {
        if (i == gateFrames) envelope.Release();
        const double t = static_cast<double>(i) / sampleRate;
        // Vibrato stays off for the first 0.35 s and reaches its full 0.5 % at 0.95 s, so short
        // notes hold a straight pitch.
        const double depth = 0.005 * std::clamp((t - 0.35) / 0.6, 0.0, 1.0);
        const double f = hz * (1.0 + depth * SineCycles(vibrato));
        const double tone =
            SineCycles(phase) + 0.18 * SineCycles(2.0 * phase) + 0.05 * SineCycles(3.0 * phase);
        // Taken once per frame and kept, because tone and breath both use it and a second Next
        // would advance the envelope twice.
        const float level = envelope.Next();
        out.push_back(level * static_cast<float>(0.9 * tone) +
                      level * 0.25f * hush.Process(breath.Process(noise.White())));
        // Adding up the phase step by step lets the pitch move without a jump in the waveform,
        // which computing it from t * f would not.
        phase += f / sampleRate;
        vibrato += 5.0 / sampleRate;
    }
    return out;
}

std::vector<float> Synth::Bass(double hz, double gate, double attack, double release) const {
    Envelope envelope(attack, 2.5, 0.6, release, sampleRate);
    std::vector<float> out;
    out.reserve(Frames(gate + release));
    const size_t gateFrames = Frames(gate);
    double phase = 0.0;
    for (size_t i = 0; !envelope.Finished(); ++i) {
        if (i == gateFrames) envelope.Release();
        const double tone =
            SineCycles(phase) + 0.3 * SineCycles(2.0 * phase) + 0.08 * SineCycles(3.0 * phase);
        // The three weights add up to 1.38, so after the division the tone can't exceed 1.15 times
        // the envelope.
        out.push_back(envelope.Next() * static_cast<float>(tone / 1.2));
        phase += hz / sampleRate;
    }
    return out;
}

std::vector<float> Synth::Brass(double hz, double gate, double brightness) const {
    Envelope envelope(0.018, 0.8, 0.7, 0.25, sampleRate);
    // Drives the filter's opening rather than the volume, so the brightness has its own curve. It
    // is released together with the main envelope, but only the main one decides when the note
    // ends.
    Envelope blow(0.035, 0.35, 0.45, 0.2, sampleRate);
    Oscillator sawA(Waveform::SAW, sampleRate, 0.0), sawB(Waveform::SAW, sampleRate, 0.37);
    Filter tone(Filter::Mode::LOW_PASS, sampleRate, hz * 2.0, 0.9);
    std::vector<float> out;
    out.reserve(Frames(gate + 0.3));
    const size_t gateFrames = Frames(gate);
    const double scoop = 0.05 * sampleRate;
    double vibrato = 0.0;
    for (size_t i = 0; !envelope.Finished(); ++i) {
        if (i == gateFrames) {
            envelope.Release();
            blow.Release();
        }
        const double t = static_cast<double>(i) / sampleRate;
        // The note slides up into pitch: it starts 40 cents flat, is about 15 cents flat after
        // 0.05 s, and closes in on hz from there.
        const double bend = Cents(-40.0 * std::exp(-static_cast<double>(i) / scoop));
        const double wobble = 1.0 + 0.003 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * SineCycles(vibrato);
        const double f = hz * bend * wobble;
        // Must advance on every frame although the value is used on one in 16; moved inside the
        // condition below, the filter's curve would run 16 times too slowly.
        const double opening = blow.Next();
        // The cutoff rises from hz towards 8 * hz at brightness 1 and a full opening. Updating it
        // every 16 frames saves recalculating the filter per sample.
        if (i % 16 == 0) tone.SetCutoff(hz * (1.0 + brightness * 7.0 * opening));
        // The saws sit 8 cents apart and beat slowly against each other, which thickens the tone.
        const float raw = 0.5f * (sawA.Next(f * Cents(-4)) + sawB.Next(f * Cents(4)));
        out.push_back(envelope.Next() * tone.Process(raw));
        vibrato += 5.5 / sampleRate;
    }
    return out;
}

Signal Synth::Pad(std::span<const double> hz, double gate, double attack, double release, double cutoff) {
    Signal out(sampleRate);
    out.Resize(Frames(gate + release));
    // Per side two saws a few cents apart; the sides differ, so the chord spreads across the field.
    static constexpr double DETUNE_CENTS[2][2] = {{-7.0, 3.0}, {7.0, -3.0}};
    const double lfoRate = 0.13;
    // Drawn once for both sides. The 0.25 offset further down sets the right side a quarter cycle
    // ahead, so the two brighten at different moments.
    const double lfoStart = noise.Uniform();
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& channel = side == 0 ? out.left : out.right;
        std::vector<Oscillator> saws;
        std::vector<double> freqs;
        for (double f : hz) {
            for (double cents : DETUNE_CENTS[side]) {
                // Takes one random number per saw, so changing the number of notes in a chord also
                // shifts the noise that later calls receive.
                saws.emplace_back(Waveform::SAW, sampleRate, noise.Uniform());
                freqs.push_back(f * Cents(cents));
            }
        }
        Filter first(Filter::Mode::LOW_PASS, sampleRate, cutoff),
            second(Filter::Mode::LOW_PASS, sampleRate, cutoff);
        Envelope envelope(attack, 4.0, 0.85, release, sampleRate);
        const size_t gateFrames = Frames(gate);
        // Dividing by the number of saws keeps big chords from growing louder: four notes make
        // eight saws a side, scaled by 1/8. The max covers an empty chord, which renders as
        // silence.
        const float scale = 1.0f / static_cast<float>(std::max<size_t>(saws.size(), 1));
        for (size_t i = 0; i < channel.size(); ++i) {
            if (i == gateFrames) envelope.Release();
            if (i % 64 == 0) {
                // Moves the cutoff between 0.8 and 1.2 times its nominal value, over a cycle of
                // about 7.7 s.
                const double breath =
                    1.0 + 0.2 * SineCycles(lfoStart + lfoRate * i / sampleRate + side * 0.25);
                first.SetCutoff(cutoff * breath);
                second.SetCutoff(cutoff * breath);
            }
            float sum = 0.0f;
            for (size_t v = 0; v < saws.size(); ++v)
                sum += saws[v].Next(freqs[v]);
            channel[i] = envelope.Next() * second.Process(first.Process(sum * scale)) * 1.6f;
        }
    }
    return out;
}

std::vector<float> Synth::Shaker(double decay, double toneHz) {
    Filter high(Filter::Mode::HIGH_PASS, sampleRate, toneHz, 0.8);
    Filter band(Filter::Mode::BAND_PASS, sampleRate, toneHz * 1.6, 0.9);
    std::vector<float> out(Frames(decay * RING_OUT));
    const double fall = Envelope::FallFactor(decay, sampleRate);
    double amplitude = 1.0;
    for (size_t i = 0; i < out.size(); ++i) {
        // One sample feeds both filters, so they colour the same grain instead of layering two
        // separate noises.
        const float grain = noise.White();
        out[i] = static_cast<float>(amplitude * AttackGain(i, 0.004 * sampleRate)) *
                 (0.6f * high.Process(grain) + 0.8f * band.Process(grain));
        amplitude *= fall;
    }
    return out;
}

std::vector<float> Synth::Kick(double decay) const {
    std::vector<float> out(Frames(decay * RING_OUT));
    const double fall = Envelope::FallFactor(decay, sampleRate);
    double amplitude = 1.0, phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The pitch drops from 118 Hz towards 48 Hz, reaching about 74 Hz after 0.035 s; this fast
        // fall gives the drum its thump.
        const double f = 48.0 + 70.0 * std::exp(-t / 0.035);
        out[i] = static_cast<float>(amplitude * AttackGain(i, 0.0015 * sampleRate) * SineCycles(phase));
        phase += f / sampleRate;
        amplitude *= fall;
    }
    return out;
}

Signal Synth::Wind(double seconds, double lowHz, double highHz) {
    Signal out(sampleRate);
    out.Resize(Frames(seconds));
    // A random starting point for the flutter, so successive gusts from one synth differ.
    const double drift = noise.Uniform();
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& channel = side == 0 ? out.left : out.right;
        Filter band(Filter::Mode::BAND_PASS, sampleRate, lowHz, 2.2);
        Filter soft(Filter::Mode::LOW_PASS, sampleRate, highHz * 1.5);
        for (size_t i = 0; i < channel.size(); ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(channel.size());
            // One slow gust: the band rises and falls once, with a little flutter on top.
            const double swell = std::sin(std::numbers::pi * x);
            if (i % 32 == 0) {
                const double flutter = 0.12 * SineCycles(drift + 0.37 * i / sampleRate + side * 0.3);
                // Interpolates by ratio, so the sweep is even in pitch; both frequencies must be
                // positive. From 200 to 800 Hz, a quarter of the way in swell * swell is 0.5 and
                // the band sits at 400 Hz before flutter. At the middle, flutter can carry it
                // somewhat past highHz.
                band.SetCutoff(lowHz * std::pow(highHz / lowHz, swell * swell * (1.0 + flutter)));
            }
            // The level follows the same squared swell, so the gust starts at zero and dies away
            // without a separate fade. The sides draw different noise, which makes the wind wide.
            channel[i] = static_cast<float>(swell * swell) * soft.Process(band.Process(noise.White())) * 2.5f;
        }
    }
    return out;
}
