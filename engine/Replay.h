#pragma once
// Scripts of input, one action a line, played frame by frame (replay) or written from a played game
// (record). Lines: `seed N` (first line only), `wait N` (frames), `press X Y`, `move X Y`, `release X Y`
// (screen pixels), `press-world X Y`, `move-world X Y`, `release-world X Y` (world units, through the main
// camera), `cancel` (the press ends without a release, as when the window loses focus), `click NAME`
// (press and release at the centre of the active UI object NAME), `key NAME`, `screenshot PATH`,
// `dump PATH`. Blank lines and lines starting with # are ignored.
// Timing: every input line takes one frame; `wait N` lets N frames pass; screenshot and dump take none
// and see the state after the last frame. The replay ends with the frame of its last input or wait line.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

class Runtime;

struct ReplayAction {
    enum class Kind {
        Wait,
        Press,
        Move,
        Release,
        PressWorld,
        MoveWorld,
        ReleaseWorld,
        Cancel,
        Click,
        Key,
        Screenshot,
        Dump
    };
    Kind kind;
    int line;
    float x = 0, y = 0;
    int frames = 0;
    std::string text;
};

struct ReplayScript {
    std::optional<uint32_t> seed;
    std::vector<ReplayAction> actions;
    // Returns nullopt with "line N: reason" in *error for a line that is not an action.
    static std::optional<ReplayScript> Parse(const std::string& text, std::string* error);
    static std::optional<ReplayScript> Load(const std::string& path, std::string* error);
};

class ReplayDriver {
public:
    ReplayDriver(Runtime& runtime, ReplayScript script);
    // The input source of every frame while the script runs; asks the runtime to quit at its end.
    void Feed(InputState& state);
    bool Finished() const { return finished; }
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

private:
    bool Fail(const ReplayAction& a, const std::string& why);
    Runtime& runtime;
    ReplayScript script;
    size_t index = 0;
    int waitLeft = 0;
    bool pendingRelease = false;
    bool held = false;
    Vec2 pointer;
    bool finished = false;
    std::string error;
};

// Writes the seed and the pointer and key events of a played game, with waits, in the replay format.
// Positions are written exactly (shortest round-trip form), and the frames after the last event become a
// closing wait when the recording finishes, so the replay ends on the same frame.
class InputRecorder {
public:
    InputRecorder(const std::string& path, uint32_t seed);
    ~InputRecorder() { Finish(); }
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    void Observe(const InputState& state);
    // Writes the closing wait and closes the file; later frames are not recorded.
    void Finish();
    bool Ok() const { return static_cast<bool>(out); }

private:
    void Line(const std::string& text);
    std::ofstream out;
    uint64_t idleFrames = 0;
    Vec2 lastPointer{-1, -1};
};
