// A game recorded by the InputRecorder replays to exactly the same state.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/DemoScene.h"
#include "engine/Dump.h"
#include "engine/Random.h"
#include "engine/Replay.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "support/HeadlessRuntime.h"

namespace {
// A script is played on the demo scene while an InputRecorder writes down the input, then the
// recording is itself played as a script and the two JSON dumps must be equal. Play does one such
// run from a fresh runtime and returns the dump, with DemoState adding positions, rotations and
// label texts to it. The recording file carries the seed as well as the input, which is what lets
// the second run repeat the first.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// What the demo scene shows beyond its buttons: moving and spinning objects and the click label.
nlohmann::json DemoState() {
    nlohmann::json out;
    for (GameObject* o : Runtime::Current().AllObjects()) {
        const Transform& t = o->transform;
        // This assignment replaces the whole entry, so it has to come before the label's text is
        // appended as element 4.
        out[o->name] = {t.localPosition.x, t.localPosition.y, t.localRotation, t.localScale.x};
        if (auto* l = o->GetComponent<Label>()) out[o->name].push_back(l->text);
    }
    return out;
}

// Plays `script` on a fresh demo scene, recording its input to `recordPath` when one is given, and
// returns the final dump.
nlohmann::json Play(const std::string& script, const std::string& recordPath) {
    HeadlessRuntime h;
    std::string error;
    auto parsed = ReplayScript::Parse(script, &error);
    EXPECT_TRUE(parsed) << error;
    if (!parsed) return {};
    h.runtime().RegisterScene(DEMO_SCENE_INDEX, "Demo", BuildDemoScene);
    h.runtime().LoadScene(DEMO_SCENE_INDEX);
    ReplayDriver driver(h.runtime(), std::move(*parsed));
    h.runtime().SetInputSource([&](InputState& s) { driver.Feed(s); });
    std::unique_ptr<InputRecorder> recorder;
    if (!recordPath.empty()) {
        // The seed in force goes into the recording, so that a replay draws the same random
        // numbers.
        recorder = std::make_unique<InputRecorder>(recordPath, Random::CurrentSeed());
        EXPECT_TRUE(recorder->Ok());
        h.runtime().AddInputObserver([&](const InputState& s) { recorder->Observe(s); });
    }
    // The end of the script stops the run; 5000 frames is just a cap.
    h.runtime().Run([] { return Time::frameCount < 5000; });
    EXPECT_FALSE(driver.Failed()) << driver.Error();
    // Finish has to come before the caller reads the file back.
    if (recorder) recorder->Finish();
    Dump::Register("demo", DemoState);
    // Built while the runtime is still alive, because DemoState walks its objects.
    nlohmann::json dump = Dump::Build();
    Dump::Unregister("demo");
    return dump;
}
}  // namespace

TEST(RecordRoundTrip, ReplayingTheRecordingReachesTheSameFrameAndState) {
    const std::string recorded = TestOutputPath("record-roundtrip.txt");
    const nlohmann::json original = Play(
        "wait 3\n"
        "press 270.25 847.5\n"
        "wait 2\n"
        "move 280.5 850.125\n"
        "release 280.5 850.125\n"
        "wait 4\n"
        "click Demo.Jump\n"
        "key Space\n"
        "press 10 10\n"
        "move 20 20\n"
        "move 30 30\n"
        "release 30 30\n"
        "wait 7\n",
        recorded);
    ASSERT_FALSE(original.is_null());
    EXPECT_EQ(original["frame"], 3 + 1 + 2 + 2 + 4 + 2 + 1 + 4 + 7);
    // The first press and release both fall on the button and make one click, `click Demo.Jump`
    // makes the second, and the drag from 10 10 misses it.
    EXPECT_EQ(original["demo"]["Panel Label"][4], "Clicks: 2");

    const std::string text = ReadFile(recorded);
    // rfind from position 0 matches nothing but a prefix.
    EXPECT_EQ(text.rfind("seed 12345\nwait 3\npress 270.25 847.5\nwait 2\nmove 280.5 850.125\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("key Space\n"), std::string::npos) << text;
    // Without the closing wait the replay would stop seven frames early and its frame number would
    // differ.
    EXPECT_EQ(text.substr(text.size() - 7), "wait 7\n") << text;

    const nlohmann::json replayed = Play(text, "");
    EXPECT_EQ(replayed, original) << "recorded:\n" << text;
}

TEST(RecordRoundTrip, AnIdleGameRecordsOnlyTheSeedAndItsLength) {
    const std::string path = TestOutputPath("record-idle.txt");
    {
        HeadlessRuntime h(540, 960, 99);
        // Finish is not called here: the recorder completes the file as it goes out of scope, so
        // the block must close before the file is read.
        InputRecorder recorder(path, 99);
        h.runtime().AddInputObserver([&](const InputState& s) { recorder.Observe(s); });
        h.Frames(12);
    }
    EXPECT_EQ(ReadFile(path), "seed 99\nwait 12\n");
}
