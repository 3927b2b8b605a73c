/*
 * Accumulates sounds into a stereo float clip, shapes it in place and converts it to 16-bit
 * samples. AddMono and Mix grow the clip through Resize as needed; the filter, loop, trim and fade
 * steps then rework what is there. ToPcm comes last: it measures the clip with Loudness and Peak,
 * and leaves the floats unchanged. Frames reads only the left channel, so both vectors must keep
 * the same length.
 */
#include "content/audio/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/audio/Filter.h"

double ToDecibels(double amplitude) {
    // The floor keeps log10 away from zero, so silence reads as -240 dB rather than minus
    // infinity.
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}
double FromDecibels(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

size_t Signal::FrameAt(double seconds) const {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * sampleRate));
}

void Signal::Resize(size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
}

void Signal::AddMono(size_t at, std::span<const float> mono, float gain, float pan) {
    if (at + mono.size() > Frames()) Resize(at + mono.size());
    // Maps pan -1..1 to an angle of 0..pi/2. At the centre, cos and sin are both 0.707, and the
    // factor sqrt2 brings them back to 1; at a hard side one gain is 1.414 and the other 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float gainLeft = gain * static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    const float gainRight = gain * static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
    for (size_t i = 0; i < mono.size(); ++i) {
        left[at + i] += mono[i] * gainLeft;
        right[at + i] += mono[i] * gainRight;
    }
}

void Signal::Mix(const Signal& other, size_t at, float gain) {
    if (at + other.Frames() > Frames()) Resize(at + other.Frames());
    for (size_t i = 0; i < other.Frames(); ++i) {
        left[at + i] += other.left[i] * gain;
        right[at + i] += other.right[i] * gain;
    }
}

void Signal::Scale(float gain) {
    for (float& s : left)
        s *= gain;
    for (float& s : right)
        s *= gain;
}

void Signal::HighPass(double hz) {
    for (auto* channel : {&left, &right}) {
        // A new filter per channel keeps the left channel's filter history out of the right.
        Filter filter(Filter::Mode::HIGH_PASS, sampleRate, hz);
        for (float& s : *channel)
            s = filter.Process(s);
    }
}

void Signal::FoldLoop(size_t loopFrames) {
    if (loopFrames == 0) return;
    // Reads start at loopFrames and writes land below it, so no tail frame is folded twice. With a
    // loop of 1000, frame 2300 is added to frame 300. A clip shorter than the loop skips this and
    // is padded with silence by Resize.
    for (size_t i = loopFrames; i < Frames(); ++i) {
        left[i % loopFrames] += left[i];
        right[i % loopFrames] += right[i];
    }
    Resize(loopFrames);
}

void Signal::TrimTail(double thresholdDb, double fadeSeconds) {
    // A threshold of -60 dB makes the limit a thousandth of the peak. In a silent clip the limit
    // is 0 and the strict comparison below fails, so nothing is cut.
    const float limit = static_cast<float>(Peak() * FromDecibels(thresholdDb));
    size_t end = Frames();
    while (end > 0 && std::abs(left[end - 1]) < limit && std::abs(right[end - 1]) < limit)
        --end;
    // The fade runs over the frames after the cut, not the audible part before it: with end 1000
    // and a fade of 529, frames 1000 to 1528 are faded. Resize adds zeros if the clip has too few
    // left.
    const size_t fade = std::min(end, FrameAt(fadeSeconds));
    Resize(end + fade);
    const size_t total = Frames();
    for (size_t i = 0; i < fade; ++i) {
        // A raised cosine from 1 to exactly 0 on the last frame.
        const double x = static_cast<double>(i + 1) / static_cast<double>(fade);
        const float g = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
        left[total - fade + i] *= g;
        right[total - fade + i] *= g;
    }
}

void Signal::FadeIn(double seconds) {
    const size_t fade = std::min(Frames(), FrameAt(seconds));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        left[i] *= g;
        right[i] *= g;
    }
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (size_t i = 0; i < Frames(); ++i)
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    return peak;
}

float Signal::Loudness(double windowSeconds) const {
    // A clip shorter than the window is measured over its own length. The inner max keeps clamp's
    // upper bound at 1 or more when the clip is empty.
    const size_t window = std::clamp<size_t>(FrameAt(windowSeconds), 1, std::max<size_t>(Frames(), 1));
    if (Frames() == 0) return 0.0f;
    // Running sum of squares, so every window position is looked at for the cost of one pass.
    double sum = 0.0;
    double loudest = 0.0;
    for (size_t i = 0; i < Frames(); ++i) {
        sum += double(left[i]) * left[i] + double(right[i]) * right[i];
        if (i >= window) {
            const size_t j = i - window;
            sum -= double(left[j]) * left[j] + double(right[j]) * right[j];
        }
        // Only full windows count: with a window of 3, the first sum considered is at i = 2.
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(loudest, 0.0) / (2.0 * window)));
}

AudioBuffer Signal::ToPcm(double loudnessDb, double peakDb) const {
    AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.channels = 2;
    buffer.samples.resize(Frames() * 2);
    const double loudness = Loudness(0.3);
    const double peak = Peak();
    double gain = 0.0;
    // The smaller gain wins. With loudness 0.1 and peak 0.9, targets of -16 and -3 dB ask for
    // about 1.58 and 0.79, so 0.79 is used. Silence keeps gain 0 and avoids dividing by zero.
    if (peak > 0.0) gain = std::min(FromDecibels(loudnessDb) / loudness, FromDecibels(peakDb) / peak);
    for (size_t i = 0; i < Frames(); ++i) {
        for (int c = 0; c < 2; ++c) {
            const double v = (c == 0 ? left[i] : right[i]) * gain * 32767.0;
            buffer.samples[i * 2 + c] = static_cast<int16_t>(std::clamp<long>(std::lround(v), -32767, 32767));
        }
    }
    return buffer;
}
