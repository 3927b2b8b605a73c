#pragma once
// Musical time for one piece at a fixed tempo: beats to frames and seconds, and a compact way to write
// notes. Keys are MIDI numbers (60 is middle C, 69 is the A of 440 Hz); names read like "C4", "F#3",
// "Bb2".
#include <cstddef>
#include <string_view>
#include <vector>

struct Note {
    double beat = 0;   // start, in beats from the start of the piece
    double beats = 1;  // held length
    int key = 60;
    float velocity = 1.0f;
};

class Sequencer {
public:
    Sequencer(double beatsPerMinute, int sampleRate);

    size_t Frame(double beat) const;
    double Seconds(double beats) const { return beats * secondsPerBeat; }

    static int Key(std::string_view name);
    static double KeyToHz(double key);
    // Space-separated note names: "F#3 A3 C#4 E4".
    static std::vector<int> Keys(std::string_view names);
    // A run of notes played one after another from startBeat: "B4:3 A4:1 r:2 F#4:2@0.7" is B4 for
    // three beats, A4 for one, a two-beat rest, then F#4 for two beats at velocity 0.7.
    static std::vector<Note> Phrase(double startBeat, std::string_view text);

private:
    double secondsPerBeat;
    int sampleRate;
};
