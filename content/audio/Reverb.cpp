#include "content/audio/Reverb.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/audio/Filter.h"

namespace {
// Delay times in milliseconds, chosen so no two share a small common factor at 44.1 kHz (that would
// make the tail ring at one pitch).
constexpr std::array<double, 8> COMB_MS = {25.31, 26.93, 28.96, 30.74, 32.25, 33.81, 35.31, 36.69};
constexpr std::array<double, 4> ALLPASS_MS = {12.61, 10.01, 7.73, 5.10};
constexpr double RIGHT_SPREAD_MS = 0.53;
constexpr double ALLPASS_GAIN = 0.5;

struct DelayLine {
    std::vector<float> buffer;
    size_t position = 0;
    explicit DelayLine(size_t length) : buffer(length < 1 ? 1 : length, 0.0f) {}
    float Read() const { return buffer[position]; }
    void Write(float v) {
        buffer[position] = v;
        if (++position == buffer.size()) position = 0;
    }
};

struct Comb {
    DelayLine line;
    float feedback;
    float damp;
    float store = 0.0f;
    float Process(float x) {
        const float out = line.Read();
        store = out * (1.0f - damp) + store * damp;
        line.Write(x + store * feedback);
        return out;
    }
};

struct AllPass {
    DelayLine line;
    float Process(float x) {
        const float delayed = line.Read();
        const float v = x + delayed * static_cast<float>(ALLPASS_GAIN);
        line.Write(v);
        return delayed - v * static_cast<float>(ALLPASS_GAIN);
    }
};

void ProcessChannel(std::vector<float>& samples, int rate, double decay, double damp, double preDelay,
                    double spreadMs, float dry, float wet) {
    auto frames = [rate](double ms) { return static_cast<size_t>(std::lround(ms * rate / 1000.0)); };
    std::vector<Comb> combs;
    double energy = 0.0;
    for (double ms : COMB_MS) {
        const double delayMs = ms + spreadMs;
        // Feedback so that one trip round every comb loses the share of 60 dB its length is due.
        const float g = static_cast<float>(std::pow(10.0, -3.0 * delayMs / (1000.0 * decay)));
        combs.push_back(Comb{DelayLine(frames(delayMs)), g, static_cast<float>(damp)});
        energy += 1.0 / (1.0 - double(g) * g);
    }
    std::vector<AllPass> allPasses;
    allPasses.reserve(std::size(ALLPASS_MS));
    for (double ms : ALLPASS_MS)
        allPasses.push_back(AllPass{DelayLine(frames(ms + spreadMs))});
    // Scaled so white noise comes out at about its input level before damping.
    const float inputGain = static_cast<float>(1.0 / std::sqrt(energy));
    DelayLine pre(frames(preDelay * 1000.0) + 1);
    // The room's low end only muddies the mix; the dry signal keeps it.
    Filter lowCut(Filter::Mode::HIGH_PASS, rate, 120.0);

    for (float& s : samples) {
        pre.Write(lowCut.Process(s) * inputGain);
        const float in = pre.Read();
        float room = 0.0f;
        for (Comb& comb : combs)
            room += comb.Process(in);
        for (AllPass& allPass : allPasses)
            room = allPass.Process(room);
        s = s * dry + room * wet;
    }
}
}  // namespace

Reverb::Reverb(int rate, double decaySeconds, double damping, double preDelaySeconds)
    : sampleRate(rate), decay(decaySeconds), damp(damping), preDelay(preDelaySeconds) {}

void Reverb::Process(Signal& signal, float dry, float wet) const {
    ProcessChannel(signal.left, sampleRate, decay, damp, preDelay, 0.0, dry, wet);
    ProcessChannel(signal.right, sampleRate, decay, damp, preDelay, RIGHT_SPREAD_MS, dry, wet);
}
