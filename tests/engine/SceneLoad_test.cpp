// Loading scenes by index: when the old scene goes, who survives, and when the loaded notification fires.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/HeadlessRuntime.h"
#include "tests/engine/Probe.h"

using ::testing::ElementsAre;

namespace {
// Small scenes holding one Probe each are loaded in different situations, and the order of the
// lines in the shared Journal shows what the runtime did. A load outside a frame happens at once,
// while one requested during a frame waits for that frame's end, where the old scene is destroyed
// before the new one awakes. Scene builders and hooks hold references to the journal, so it is
// declared before the HeadlessRuntime and destroyed after it.
constexpr int FIRST = 1, SECOND = 2;

// Two scenes, each with one probe named after it.
void RegisterTwoScenes(Runtime& rt, Journal& journal) {
    rt.RegisterScene(FIRST, "First", [&journal] { AddProbe(journal, "first"); });
    rt.RegisterScene(SECOND, "Second", [&journal] { AddProbe(journal, "second"); });
}
}  // namespace

TEST(SceneLoad, RequestedInAFrameReplacesTheSceneAtTheEndOfThatFrame) {
    Journal journal;  // outlives the runtime, whose end calls OnDestroy
    HeadlessRuntime h;
    RegisterTwoScenes(h.runtime(), journal);
    h.runtime().LoadScene(FIRST);  // outside a frame: at once
    EXPECT_EQ(h.runtime().ActiveSceneIndex(), FIRST);
    ASSERT_NE(FindObject("first"), nullptr);
    h.Frames(2);
    // Hooked after two plain frames, so the request comes from the middle of an ordinary update.
    FindObject("first")->GetComponent<Probe>()->onUpdate = [&](Probe&) {
        h.runtime().LoadScene(SECOND);
        journal.push_back(std::string("same frame sees first: ") + (FindObject("first") ? "yes" : "no"));
    };
    journal.clear();
    h.Frames(1);
    // The request leaves the old scene in place for the rest of the frame. The swap then runs to
    // the new scene's Awake, and its Start waits for the next frame.
    EXPECT_THAT(journal,
                ElementsAre("first:Update", "same frame sees first: yes", "first:OnDestroy", "second:Awake"));
    EXPECT_EQ(h.runtime().ActiveSceneIndex(), SECOND);
    EXPECT_EQ(FindObject("first"), nullptr);
    EXPECT_NE(FindObject("second"), nullptr);
    journal.clear();
    h.Frames(1);
    EXPECT_THAT(journal, ElementsAre("second:Start", "second:Update"));
}

TEST(SceneLoad, DontDestroyOnLoadObjectsSurviveWithTheirChildren) {
    Journal journal;
    HeadlessRuntime h;
    RegisterTwoScenes(h.runtime(), journal);
    h.runtime().LoadScene(FIRST);
    Probe* keeper = AddProbe(journal, "keeper");
    Probe* child = AddProbe(journal, "keeperChild", &keeper->transform());
    const Ref<Probe> childRef(child);
    // Called on the child on purpose: marking it must keep the parent above it as well.
    DontDestroyOnLoad(&child->gameObject());  // takes its whole hierarchy along
    h.Frames(1);
    h.runtime().LoadScene(SECOND);
    h.Frames(1);
    h.runtime().LoadScene(FIRST);
    h.Frames(1);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(FindObject("keeper"), &keeper->gameObject());
    EXPECT_EQ(child->transform().Parent(), &keeper->transform());
    // Three single frames were played, and the count goes on through both swaps, so the probes
    // were neither rebuilt nor skipped.
    EXPECT_EQ(keeper->updates, 3);
    EXPECT_EQ(child->updates, 3);
    // One entry for each scene replaced; the second "first" is still alive and the keepers never
    // appear.
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("first", "second"));
    // The keeper, its child and the newly built "first".
    EXPECT_EQ(h.runtime().ObjectCount(), 3);
}

TEST(SceneLoad, LoadedNotificationFiresWithTheIndexAfterTheNewScenesAwakes) {
    Journal journal;
    HeadlessRuntime h;
    RegisterTwoScenes(h.runtime(), journal);
    const int sub = h.runtime().SubscribeSceneLoaded(
        [&](int index) { journal.push_back("loaded " + std::to_string(index)); });
    h.runtime().LoadScene(FIRST);
    // Belongs to this one probe: the "first" built by the last load has no hook and requests
    // nothing.
    FindObject("first")->GetComponent<Probe>()->onUpdate = [&](Probe&) { h.runtime().LoadScene(SECOND); };
    h.Frames(1);
    h.runtime().UnsubscribeSceneLoaded(sub);
    h.runtime().LoadScene(FIRST);
    // The last load ends in "first:Awake" without a "loaded 1", because the subscription was
    // dropped before it.
    EXPECT_THAT(journal,
                ElementsAre("first:Awake", "loaded 1", "first:Start", "first:Update", "first:OnDestroy",
                            "second:Awake", "loaded 2", "second:OnDestroy", "first:Awake"));
}

TEST(SceneLoad, RequestedWhileASceneIsBeingBuiltWaitsForTheEndOfTheNextFrame) {
    Journal journal;
    HeadlessRuntime h;
    h.runtime().RegisterScene(FIRST, "First", [&] {
        // The hook is set after AddProbe returns and still runs, since Awake is held back until
        // the scene's builder is done.
        AddProbe(journal, "first")->onAwake = [&](Probe&) { h.runtime().LoadScene(SECOND); };
    });
    h.runtime().RegisterScene(SECOND, "Second", [&] { AddProbe(journal, "second"); });
    h.runtime().SubscribeSceneLoaded(
        [&](int index) { journal.push_back("loaded " + std::to_string(index)); });
    h.runtime().LoadScene(FIRST);
    // The request made in Awake does not cut into the load under way: the first scene is finished
    // and announced, then gets one full frame before it is replaced.
    EXPECT_THAT(journal, ElementsAre("first:Awake", "loaded 1"));
    EXPECT_EQ(h.runtime().ActiveSceneIndex(), FIRST);
    h.Frames(1);
    EXPECT_THAT(journal, ElementsAre("first:Awake", "loaded 1", "first:Start", "first:Update",
                                     "first:OnDestroy", "second:Awake", "loaded 2"));
}

TEST(SceneLoad, UnknownIndexIsLoggedAndIgnored) {
    Journal journal;
    HeadlessRuntime h;
    RegisterTwoScenes(h.runtime(), journal);
    h.runtime().LoadScene(FIRST);
    // Must exist before the faulty load in order to catch its message.
    LogCapture log;
    h.runtime().LoadScene(42);
    // A load left pending would take effect at the end of this frame.
    h.Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene 42"));
    EXPECT_EQ(h.runtime().ActiveSceneIndex(), FIRST);
    EXPECT_NE(FindObject("first"), nullptr);
}
