/*
 * Reads a compact text score into notes timed in beats, and turns beats into frame counts. Phrase
 * and Keys split their text with Words and hand the names to Key, while octaves, lengths and
 * velocities go through Number. Malformed words throw instead of being skipped, so a typing slip
 * in a score stops the load.
 */
#include "content/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    return words;
}

// The string copy gives std::stod the terminator a view lacks. stod stops at the first character
// it can't read, so comparing the used count rejects "4x"; empty text makes stod throw.
double Number(std::string_view text) {
    const std::string copy(text);
    size_t used = 0;
    const double value = std::stod(copy, &used);
    if (used != copy.size()) throw std::invalid_argument("bad number in score: " + copy);
    return value;
}
}  // namespace

Sequencer::Sequencer(double beatsPerMinute, int rate)
    : secondsPerBeat(60.0 / beatsPerMinute), sampleRate(rate) {}

size_t Sequencer::Frame(double beat) const {
    // Clamping first keeps a negative beat from wrapping to a huge size_t. At 120 beats per minute
    // and 44100 Hz, beat 1 is frame 22050.
    return static_cast<size_t>(std::llround(std::max(beat, 0.0) * secondsPerBeat * sampleRate));
}

int Sequencer::Key(std::string_view name) {
    static constexpr int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note name");
    int semitone = STEPS[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    const int octave = static_cast<int>(Number(name.substr(i)));
    // "Bb2" gives 11 - 1 = 10, then 12 * 3 + 10 = 46.
    return 12 * (octave + 1) + semitone;
}

double Sequencer::KeyToHz(double key) {
    return 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
}

std::vector<int> Sequencer::Keys(std::string_view names) {
    std::vector<int> keys;
    for (std::string_view word : Words(names))
        keys.push_back(Key(word));
    return keys;
}

std::vector<Note> Sequencer::Phrase(double startBeat, std::string_view text) {
    std::vector<Note> notes;
    double beat = startBeat;
    for (std::string_view word : Words(text)) {
        const size_t colon = word.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("note without length in score");
        const size_t at = word.find('@');
        const std::string_view name = word.substr(0, colon);
        const double beats =
            Number(word.substr(colon + 1, at == std::string_view::npos ? at : at - colon - 1));
        if (name != "r") {
            Note note;
            note.beat = beat;
            note.beats = beats;
            note.key = Key(name);
            if (at != std::string_view::npos) note.velocity = static_cast<float>(Number(word.substr(at + 1)));
            notes.push_back(note);
        }
        // Rests advance the beat too, which is how they leave a gap.
        beat += beats;
    }
    return notes;
}
