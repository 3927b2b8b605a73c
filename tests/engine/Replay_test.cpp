// Input scripts: parsing with line numbers, and a script driving the demo scene to a screenshot and a dump.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/DemoScene.h"
#include "engine/Replay.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "support/HeadlessRuntime.h"

namespace {
// Scripts are checked at two stages: ReplayScript::Parse turns text into actions or an error, and
// ReplayDriver feeds those actions to a running game as input. The parse tests need no runtime.
// The driver tests go through PlayOnDemo, which loads the demo scene and runs it until the script
// ends or fails. Errors from both stages start with "line N: ", and the failure tables check that
// number together with a piece of the reason.
struct BadScript {
    const char* text;
    // Counted from 1, with blank and comment lines included.
    int line;
    const char* reason;
};

std::string ReadFile(const std::string& path) {
    // Binary mode, since text mode could change the line-end bytes inside a PNG on some platforms.
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Plays `text` on the demo scene until the script ends (or a frame cap), returning the driver.
std::unique_ptr<ReplayDriver> PlayOnDemo(HeadlessRuntime& h, const std::string& text) {
    std::string error;
    auto script = ReplayScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    h.runtime().RegisterScene(DEMO_SCENE_INDEX, "Demo", BuildDemoScene);
    h.runtime().LoadScene(DEMO_SCENE_INDEX);
    // A script that did not parse is replaced by an empty one, so the failure is reported above
    // and the optional is not dereferenced.
    auto driver = std::make_unique<ReplayDriver>(h.runtime(), script ? std::move(*script) : ReplayScript{});
    // The runtime keeps a plain pointer to the driver. Returning the unique_ptr does not move the
    // driver itself, but the caller must hold on to it for as long as frames are played.
    h.runtime().SetInputSource([d = driver.get()](InputState& s) { d->Feed(s); });
    // A finished or failed script ends the run by itself; the cap stops one that would never end.
    h.runtime().Run([] { return Time::frameCount < 5000; });
    return driver;
}
}  // namespace

class ReplayParseErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ReplayParseErrors, NameTheLineAndTheReason) {
    std::string error;
    EXPECT_FALSE(ReplayScript::Parse(GetParam().text, &error));
    EXPECT_EQ(error.rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, ReplayParseErrors,
    ::testing::Values(BadScript{"jump 1 2", 1, "unknown action 'jump'"},
                      BadScript{"wait 5\npress 10\n", 2, "press takes two numbers"},
                      BadScript{"press 1 2 3", 1, "two numbers"}, BadScript{"move a b", 1, "two numbers"},
                      BadScript{"release 1 nan", 1, "two numbers"},
                      BadScript{"\n\n# three\nrelease-world 1", 4, "release-world takes two numbers"},
                      BadScript{"wait -1", 1, "frame count"}, BadScript{"wait 1.5", 1, "frame count"},
                      BadScript{"wait", 1, "frame count"},
                      BadScript{"# header\nwait 1\r\nseed 3", 3, "seed must be the first line"},
                      BadScript{"seed 1\nseed 2", 2, "first line"}, BadScript{"seed x", 1, "one number"},
                      BadScript{"seed 4294967296", 1, "one number"},
                      BadScript{"wait 1\nclick", 2, "needs an argument"},
                      BadScript{"dump   \t", 1, "needs an argument"},
                      BadScript{"cancel 1 2", 1, "cancel takes nothing"}));

TEST(ReplayParse, ReadsEveryActionWithItsLine) {
    std::string error;
    const auto script = ReplayScript::Parse(
        "# a comment\r\n"
        "seed 42\r\n"
        "\n"
        "  wait 3\n"
        "press 1.5 -2\n"
        "move-world 0.25 4\n"
        "click Demo.Jump Label\n"
        "key Space\n"
        "screenshot out dir/a.png\n"
        "cancel\n",
        &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed, 42u);
    using K = ReplayAction::Kind;
    // Fatal on a mismatch, because the checks below index up to 6.
    ASSERT_EQ(script->actions.size(), 7u);
    const auto& a = script->actions;
    EXPECT_EQ(a[0].kind, K::Wait);
    EXPECT_EQ(a[0].frames, 3);
    EXPECT_EQ(a[0].line, 4);
    EXPECT_EQ(a[1].kind, K::Press);
    EXPECT_FLOAT_EQ(a[1].x, 1.5f);
    EXPECT_FLOAT_EQ(a[1].y, -2.0f);
    EXPECT_EQ(a[2].kind, K::MoveWorld);
    EXPECT_EQ(a[3].kind, K::Click);
    // The argument is the rest of the line, so names and paths may contain spaces.
    EXPECT_EQ(a[3].text, "Demo.Jump Label");
    EXPECT_EQ(a[4].kind, K::Key);
    EXPECT_EQ(a[4].text, "Space");
    EXPECT_EQ(a[5].kind, K::Screenshot);
    EXPECT_EQ(a[5].text, "out dir/a.png");
    EXPECT_EQ(a[5].line, 9);
    EXPECT_EQ(a[6].kind, K::Cancel);
}

TEST(ReplayDriver, ClicksTheDemoButtonAndWritesScreenshotAndDump) {
    HeadlessRuntime h;
    const std::string png = TestOutputPath("replay-demo.png");
    const std::string json = TestOutputPath("replay-demo.json");
    // Files left by an earlier run would let the checks below pass without anything being written.
    std::filesystem::remove(png);
    std::filesystem::remove(json);
    const auto driver =
        PlayOnDemo(h, "wait 5\nclick Demo.Jump\nwait 3\nclick Demo.Jump\nwait 10\nscreenshot " + png +
                          "\ndump " + json + "\n");
    EXPECT_TRUE(driver->Finished());
    EXPECT_FALSE(driver->Failed()) << driver->Error();
    // Every input line takes one frame, a click two (press, release); the last line is the last frame.
    EXPECT_EQ(Time::frameCount, 5u + 2 + 3 + 2 + 10);
    // The script's end asks the game to quit, which is why the run stops at frame 22 and not at
    // the cap.
    EXPECT_TRUE(h.runtime().QuitRequested());
    ASSERT_NE(FindObject("Panel Label"), nullptr);
    EXPECT_EQ(FindObject("Panel Label")->GetComponent<Label>()->text, "Clicks: 2");

    // The eight bytes that open every PNG file.
    EXPECT_EQ(ReadFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto dump = nlohmann::json::parse(ReadFile(json));
    EXPECT_EQ(dump["scene"], DEMO_SCENE_INDEX);
    // 5 + 2 + 3 + 2 + 10 = 22: the screenshot and dump lines add no frames of their own.
    EXPECT_EQ(dump["frame"], 22);
    ASSERT_EQ(dump["ui"].size(), 1u);
    EXPECT_EQ(dump["ui"][0]["name"], "Demo.Jump");
    EXPECT_EQ(dump["ui"][0]["interactable"], true);
    EXPECT_EQ(dump["ui"][0]["rect"], nlohmann::json::parse("[165.0, 815.0, 210.0, 65.0]"));
}

struct FailingScript {
    const char* name;
    const char* text;
    int line;
    const char* reason;
    uint64_t frames;  // frames played before the failing line
};

class ReplayDriverFailures : public ::testing::TestWithParam<FailingScript> {};

TEST_P(ReplayDriverFailures, StopTheReplayAtTheLine) {
    HeadlessRuntime h;
    const auto driver = PlayOnDemo(h, GetParam().text);
    EXPECT_TRUE(driver->Failed());
    // A failed replay counts as finished too, so whoever waits for the end is not left waiting.
    EXPECT_TRUE(driver->Finished());
    EXPECT_EQ(driver->Error().rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0u)
        << driver->Error();
    EXPECT_NE(driver->Error().find(GetParam().reason), std::string::npos) << driver->Error();
    // Shows that nothing after the failing line was played: the first case stops at 2 frames, not
    // at 102.
    EXPECT_EQ(Time::frameCount, GetParam().frames);
}

// An unknown button or an unwritable path cannot be seen while parsing, so these scripts parse and
// fail when their line is reached. In the dump case the click has already used two frames, its
// press and its release.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayDriverFailures,
    ::testing::Values(FailingScript{"UnknownButton", "wait 2\nclick Nope\nwait 100\n", 2, "'Nope'", 2},
                      FailingScript{"UnwritableScreenshot",
                                    "wait 1\n\nscreenshot /nonexistent/dir/x.png\nwait 9\n", 3,
                                    "screenshot failed", 1},
                      FailingScript{"UnwritableDump", "click Demo.Jump\ndump /nonexistent/dir/x.json\n", 2,
                                    "dump failed", 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReplayDriver, WorldCoordinatesNeedACamera) {
    HeadlessRuntime h;
    std::string error;
    // Parsing succeeds because the line is well formed; whether there is a camera is known only
    // when it plays. No scene is loaded here, so there is none.
    auto script = ReplayScript::Parse("wait 1\npress-world 0 0\n", &error);
    ASSERT_TRUE(script) << error;
    ReplayDriver driver(h.runtime(), std::move(*script));
    h.runtime().SetInputSource([&](InputState& s) { driver.Feed(s); });
    // One frame for the wait, one for the failing line and one more, after which the first error
    // must still stand.
    h.Frames(3);
    EXPECT_EQ(driver.Error(), "line 2: no camera for world coordinates");
}
