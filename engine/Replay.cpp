/*
 * Turns a text script into per-frame input and writes live input back out in the same format.
 * Parse checks the whole script before anything runs and keeps line numbers for later messages.
 * ReplayDriver::Feed then fills one InputState per call, carrying the pointer position and held
 * state from call to call, and quits the runtime at the end of the script or on a failure.
 * InputRecorder goes the other way: Observe turns each frame's state into lines and counts the
 * quiet frames between them.
 */
#include "engine/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <version>

#include "engine/Dump.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace {
bool ParseFloat(const std::string& s, float* v) {
    char* end = nullptr;
    *v = std::strtof(s.c_str(), &end);
    // The whole word must be a number: "12px" stops at the p and is refused. strtof also accepts
    // "inf" and "nan", which isfinite rejects.
    return end && *end == '\0' && !s.empty() && std::isfinite(*v);
}
bool ParseInt(const std::string& s, long long* v) {
    char* end = nullptr;
    *v = std::strtoll(s.c_str(), &end, 10);
    // A number too large for long long comes back clamped to its limit, which the callers' range
    // checks then refuse.
    return end && *end == '\0' && !s.empty();
}
}  // namespace

std::optional<ReplayScript> ReplayScript::Parse(const std::string& text, std::string* error) {
    ReplayScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool sawAction = false;
    // Returns nullopt, so a caller can set the message and leave Parse in one statement.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Drops the carriage return of a CRLF line; the trimming of text arguments below removes
        // only spaces and tabs.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& cmd = w[0];
        ReplayAction a{ReplayAction::Kind::Wait, lineNo};
        if (cmd == "seed") {
            long long v = 0;
            // Blank lines and comments may come before the seed, but no action and no second seed.
            if (sawAction || script.seed) return fail("seed must be the first line");
            if (w.size() != 2 || !ParseInt(w[1], &v) || v < 0 || v > 0xffffffffLL)
                return fail("seed takes one number");
            script.seed = static_cast<uint32_t>(v);
            continue;
        }
        using K = ReplayAction::Kind;
        static const std::pair<const char*, K> pointerCmds[] = {
            {"press", K::Press},          {"move", K::Move},
            {"release", K::Release},      {"press-world", K::PressWorld},
            {"move-world", K::MoveWorld}, {"release-world", K::ReleaseWorld}};
        bool matched = false;
        for (auto& [name, kind] : pointerCmds)
            if (cmd == name) {
                if (w.size() != 3 || !ParseFloat(w[1], &a.x) || !ParseFloat(w[2], &a.y))
                    return fail(cmd + " takes two numbers X Y");
                a.kind = kind;
                matched = true;
            }
        if (!matched) {
            if (cmd == "cancel") {
                if (w.size() != 1) return fail("cancel takes nothing");
                a.kind = K::Cancel;
            } else if (cmd == "wait") {
                long long n = 0;
                // The upper bound keeps the count well inside int for the cast below.
                if (w.size() != 2 || !ParseInt(w[1], &n) || n < 0 || n > 100000000)
                    return fail("wait takes a frame count");
                a.kind = K::Wait;
                a.frames = static_cast<int>(n);
            } else if (cmd == "click" || cmd == "key" || cmd == "screenshot" || cmd == "dump") {
                // Takes the argument from the raw line rather than from the split words, so inner
                // spaces survive: "click  Play Again " gives "Play Again". cmd is the first word,
                // so find stops at the command itself.
                const size_t at = raw.find(cmd) + cmd.size();
                std::string rest = raw.substr(at);
                rest.erase(0, rest.find_first_not_of(" \t"));
                while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                    rest.pop_back();
                if (rest.empty()) return fail(cmd + " needs an argument");
                a.text = rest;
                a.kind = cmd == "click"        ? K::Click
                         : cmd == "key"        ? K::Key
                         : cmd == "screenshot" ? K::Screenshot
                                               : K::Dump;
            } else {
                return fail("unknown action '" + cmd + "'");
            }
        }
        sawAction = true;
        script.actions.push_back(a);
    }
    return script;
}

std::optional<ReplayScript> ReplayScript::Load(const std::string& path, std::string* error) {
    std::ifstream f(path);
    if (!f) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), error);
}

ReplayDriver::ReplayDriver(Runtime& rt, ReplayScript s) : runtime(rt), script(std::move(s)) {}

// Ends the replay: with finished set, later Feed calls only repeat the pointer state.
bool ReplayDriver::Fail(const ReplayAction& a, const std::string& why) {
    error = "line " + std::to_string(a.line) + ": " + why;
    finished = true;
    runtime.Quit();
    return false;
}

void ReplayDriver::Feed(InputState& s) {
    // Pointer and held state last beyond one frame, so they are restored before the script adds
    // this frame's changes.
    s.pointer = pointer;
    s.pointerHeld = held;
    if (finished) return;
    // Second half of a click. It comes before waits and further actions, so the release lands in
    // the frame right after the press.
    if (pendingRelease) {
        pendingRelease = false;
        held = false;
        s.pointerUp = true;
        s.pointerHeld = false;
        return;
    }
    if (waitLeft > 0) {
        --waitLeft;
        return;
    }
    using K = ReplayAction::Kind;
    // Runs actions until one uses up the frame and returns. Screenshot, dump and "wait 0" take no
    // frame, so the loop goes on to the next action at once.
    while (index < script.actions.size()) {
        const ReplayAction& a = script.actions[index++];
        Vec2 p{a.x, a.y};
        // World positions are converted when the action plays, not when it is parsed, so they use
        // the camera as it stands in that frame.
        if (a.kind == K::PressWorld || a.kind == K::MoveWorld || a.kind == K::ReleaseWorld) {
            Camera* cam = Camera::Main();
            if (!cam) {
                Fail(a, "no camera for world coordinates");
                return;
            }
            p = cam->WorldToScreenPoint({a.x, a.y, 0});
        }
        switch (a.kind) {
            case K::Screenshot: {
                std::string why;
                if (!runtime.SaveScreenshot(a.text, &why)) {
                    Fail(a, "screenshot failed: " + why);
                    return;
                }
                continue;
            }
            case K::Dump: {
                std::string why;
                if (!Dump::Write(a.text, &why)) {
                    Fail(a, "dump failed: " + why);
                    return;
                }
                continue;
            }
            case K::Wait:
                if (a.frames == 0) continue;
                // This frame is the first of the wait: "wait 3" stores 2, and the next two calls
                // use those up.
                waitLeft = a.frames - 1;
                return;
            case K::Press:
            case K::PressWorld:
                pointer = s.pointer = p;
                held = s.pointerHeld = s.pointerDown = true;
                return;
            case K::Move:
            case K::MoveWorld:
                pointer = s.pointer = p;
                return;
            case K::Release:
            case K::ReleaseWorld:
                pointer = s.pointer = p;
                held = s.pointerHeld = false;
                s.pointerUp = true;
                return;
            case K::Cancel:
                // Reads held before clearing it: a cancel with nothing pressed reports no
                // cancelled press, but still takes its frame.
                s.pointerCancel = held;
                held = s.pointerHeld = false;
                return;
            case K::Click: {
                // The name is looked up when the click plays, so the object has to be active in
                // that frame, not at the start of the replay.
                GameObject* o = runtime.FindObject(a.text);
                UIRect* r = o ? o->GetComponent<UIRect>() : nullptr;
                if (!r) {
                    Fail(a, "no active UI object named '" + a.text + "'");
                    return;
                }
                pointer = s.pointer = r->ScreenRect().Center();
                held = s.pointerHeld = s.pointerDown = true;
                pendingRelease = true;
                return;
            }
            case K::Key:
                s.anyKeyDown = true;
                s.keysDown.push_back(a.text);
                return;
        }
    }
    // Reached only when no action is left to fill this frame, so the last action has had its own
    // frame before the runtime is told to quit.
    finished = true;
    runtime.Quit();
}

namespace {
// Touch positions are fractional; the shortest form that reads back as the same float keeps a replay exact.
std::string Coordinate(float v) {
    char buf[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the end of the text comes from r.ptr.
    return std::string(buf, r.ptr);
#else
    // Without float to_chars: the fewest significant digits that read back as the same float.
    for (int digits = 1; digits < 9; ++digits) {
        // Tries 1 to 8 digits: 0.1f already reads back from "0.1" and stops at the first try.
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) return buf;
    }
    // Nine significant digits are enough to bring back any float exactly.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
#endif
}
}  // namespace

InputRecorder::InputRecorder(const std::string& path, uint32_t seed) : out(path) {
    // Parse accepts the seed only ahead of the actions, so it is written as soon as the file
    // opens.
    if (out) out << "seed " << seed << '\n';
}

void InputRecorder::Line(const std::string& text) {
    // Each input line of a replay takes one frame, so the frames between two events become a wait.
    if (idleFrames > 0) out << "wait " << idleFrames << '\n';
    idleFrames = 0;
    out << text << '\n';
    // Flushed line by line, so the recording up to the last event is on disk even if the program
    // ends abruptly.
    out.flush();
}

// Writes the trailing quiet frames as a wait, so a replay does not quit right after the last
// event. A second call finds the file closed and returns.
void InputRecorder::Finish() {
    if (!out.is_open()) return;
    if (out && idleFrames > 0) out << "wait " << idleFrames << '\n';
    idleFrames = 0;
    out.close();
}

void InputRecorder::Observe(const InputState& s) {
    if (!out.is_open() || !out) return;
    const auto xy = [&] { return Coordinate(s.pointer.x) + ' ' + Coordinate(s.pointer.y); };
    bool wrote = false;
    if (s.pointerDown) {
        Line("press " + xy());
        wrote = true;
    }
    if (s.pointerUp) {
        Line("release " + xy());
        wrote = true;
    }
    if (s.pointerCancel) {
        Line("cancel");
        wrote = true;
    }
    // Press and release lines carry their own position, so a move is needed only for a held
    // pointer that changed place. Movement with nothing held counts as an idle frame.
    if (!wrote && s.pointerHeld && !(s.pointer == lastPointer)) {
        Line("move " + xy());
        wrote = true;
    }
    for (const auto& k : s.keysDown) {
        Line("key " + k);
        wrote = true;
    }
    lastPointer = s.pointer;
    // A press, two quiet frames and a release come out as "press", "wait 2", "release", each with
    // its position where it has one.
    if (!wrote) ++idleFrames;
}
