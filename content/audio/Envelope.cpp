/*
 * Steps a note's level one sample per Next call, moving through attack and decay, then release
 * once Release is called.
 */
#include "content/audio/Envelope.h"

#include <cmath>

namespace {
// Below this the note is inaudible under 16-bit quantisation, so the voice may stop.
constexpr double SILENT_LEVEL = 1e-5;
}  // namespace

// A zero attack gives a step of 1, so the first Next reaches full level.
Envelope::Envelope(double attack, double decay, double sustain, double release, int sampleRate)
    : attackStep(attack > 0 ? 1.0 / (attack * sampleRate) : 1.0),
      decayFactor(FallFactor(decay, sampleRate)),
      sustainLevel(sustain),
      releaseFactor(FallFactor(release, sampleRate)) {}

double Envelope::FallFactor(double seconds, int sampleRate) {
    if (seconds <= 0) return 0.0;
    // One second at 44100 Hz multiplies this factor 44100 times, giving 0.001, or -60 dB.
    return std::pow(10.0, -3.0 / (seconds * sampleRate));
}

float Envelope::Next() {
    switch (stage) {
        case Stage::ATTACK: {
            attackPosition += attackStep;
            if (attackPosition >= 1.0) {
                level = 1.0;
                stage = Stage::DECAY;
            } else {
                const double x = attackPosition;
                level = x * x * (3.0 - 2.0 * x);
            }
            break;
        }
        case Stage::DECAY:
            level = sustainLevel + (level - sustainLevel) * decayFactor;
            // With a positive sustain the note holds here until Release.
            if (sustainLevel <= 0 && level < SILENT_LEVEL) stage = Stage::DONE;
            break;
        case Stage::RELEASE:
            // Falls from the current level, so releasing during the attack causes no jump.
            level *= releaseFactor;
            if (level < SILENT_LEVEL) stage = Stage::DONE;
            break;
        case Stage::DONE:
            level = 0.0;
            break;
    }
    return static_cast<float>(level);
}

void Envelope::Release() {
    if (stage != Stage::DONE) stage = Stage::RELEASE;
}
