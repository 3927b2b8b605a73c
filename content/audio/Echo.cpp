/*
 * Feeds a mono sum of the signal into the left of two circular delay lines, which then feed each
 * other through low-pass filters. Lines and filters live only for one call, so no echo carries
 * over to the next.
 */
#include "content/audio/Echo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/audio/Filter.h"

Echo::Echo(int rate, double delaySeconds, float feedback, double toneHz)
    : sampleRate(rate), delay(delaySeconds), repeatGain(feedback), tone(toneHz) {}

void Echo::Process(Signal& signal, float wet) const {
    // At least one slot, since the loop reads the lines before it wraps.
    const size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(delay * sampleRate)));
    std::vector<float> lineLeft(length, 0.0f), lineRight(length, 0.0f);
    Filter darkLeft(Filter::Mode::LOW_PASS, sampleRate, tone);
    Filter darkRight(Filter::Mode::LOW_PASS, sampleRate, tone);
    size_t position = 0;
    for (size_t i = 0; i < signal.Frames(); ++i) {
        const float outLeft = lineLeft[position];
        const float outRight = lineRight[position];
        const float in = 0.5f * (signal.left[i] + signal.right[i]);
        // The first repeat lands left, the next right, and so on.
        lineLeft[position] = in + repeatGain * darkRight.Process(outRight);
        // No fresh input here: with a 22050-frame delay, the right side first sounds at frame
        // 44100.
        lineRight[position] = repeatGain * darkLeft.Process(outLeft);
        if (++position == length) position = 0;
        signal.left[i] += wet * outLeft;
        signal.right[i] += wet * outRight;
    }
}
