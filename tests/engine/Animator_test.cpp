// The animation state machine: bool and trigger transitions, clips ending, and keyframe events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Time.h"
#include "support/HeadlessRuntime.h"

using ::testing::ElementsAre;

namespace {
// Adds nothing to Component; it exists so that tests have a component on which to register message
// handlers.
class Listener : public Component {};

// Each event pairs a time in seconds with the name of the message to send. The sample callback
// stays unset, so a test that needs one assigns it afterwards.
AnimationClip Clip(const std::string& name, float length, bool loop = false,
                   std::vector<std::pair<float, std::string>> events = {}) {
    AnimationClip c;
    c.name = name;
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}
}  // namespace

TEST(Animator, BoolParametersDriveTransitionsBothWays) {
    HeadlessRuntime h;
    auto* a = CreateObject("door")->AddComponent<Animator>();
    a->AddState(Clip("Closed", 1));
    a->AddState(Clip("Open", 1));
    // The fields read from, to, parameter and the value that lets the transition fire. One
    // parameter with opposite values therefore drives both directions.
    a->AddTransition({"Closed", "Open", "open", true});
    a->AddTransition({"Open", "Closed", "open", false});
    EXPECT_EQ(a->CurrentState(), "Closed");  // the first state added is the default
    h.Frames(3);
    EXPECT_EQ(a->CurrentState(), "Closed");
    a->SetBool("open", true);
    EXPECT_TRUE(a->GetBool("open"));
    h.Frames(1);
    EXPECT_EQ(a->CurrentState(), "Open");
    h.Frames(5);
    EXPECT_EQ(a->CurrentState(), "Open");  // a bool holds; it is not consumed
    a->SetBool("open", false);
    h.Frames(1);
    EXPECT_EQ(a->CurrentState(), "Closed");
}

TEST(Animator, TriggerFiresOnceAndAClipCanReturnAtItsEnd) {
    HeadlessRuntime h;
    auto* a = CreateObject("stone")->AddComponent<Animator>();
    a->AddState(Clip("Idle", 1, true));
    a->AddState(Clip("Pop", 0.49f));
    // The source name is empty, yet the transition is taken from Idle: it is not tied to a named
    // state.
    a->AddTransition({"", "Pop", "pop"});
    // No parameter is named here; the last flag makes the end of the clip the condition, so Pop
    // returns to Idle by itself.
    a->AddTransition({"Pop", "Idle", "", true, true});
    // Resetting a trigger that was never set must leave no trace: the next two frames stay in
    // Idle.
    a->ResetTrigger("pop");
    h.Frames(2);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetTrigger("pop");
    EXPECT_TRUE(a->HasTrigger("pop"));
    h.Frames(1);
    EXPECT_EQ(a->CurrentState(), "Pop");
    EXPECT_FALSE(a->HasTrigger("pop"));
    // A frame lasts 1/60 s, so 29 frames bring the clip to about 0.483 s, just short of its 0.49
    // s; the next one reaches 0.5 s.
    h.Frames(29);
    EXPECT_EQ(a->CurrentState(), "Pop");
    h.Frames(1);  // the 30th frame passes 0.49 s: the clip has ended
    EXPECT_EQ(a->CurrentState(), "Idle");
    h.Frames(60);
    EXPECT_EQ(a->CurrentState(), "Idle");  // the trigger was used up
}

TEST(Animator, KeyframeEventsCallRegisteredHandlersInTimeOrder) {
    HeadlessRuntime h;
    GameObject* o = CreateObject("tutorial");
    std::vector<std::pair<std::string, uint64_t>> calls;
    auto* first = o->AddComponent<Listener>();
    auto* second = o->AddComponent<Listener>();
    // The returned handler outlives this call, so it copies the text and refers only to the list,
    // which lives as long as the test.
    const auto note = [&](const std::string& what) {
        return [&calls, what] { calls.emplace_back(what, Time::frameCount); };
    };
    first->RegisterMessage("Show", note("first Show"));
    // Two components on one object register the same message. Both must be called, the one added
    // first going first.
    second->RegisterMessage("Show", note("second Show"));
    first->RegisterMessage("Hide", note("Hide"));
    first->RegisterMessage("Tick", note("Tick a"));
    first->RegisterMessage("Tock", note("Tock b"));
    auto* a = o->AddComponent<Animator>();
    // Listed out of time order; Tick (0.26 s) and Tock (0.255 s) fall in the same frame.
    a->AddState(Clip("Play", 1, false, {{0.99f, "Hide"}, {0.26f, "Tick"}, {0.255f, "Tock"}, {0.0f, "Show"}}));
    h.Frames(90);
    using P = std::pair<std::string, uint64_t>;
    // An event fires on the first frame at or past its time: 0.255 s is 15.3 frames and 0.26 s is
    // 15.6, so both land on 16 and keep their time order. 0.99 s is 59.4 frames, hence 60. The 90
    // frames run well past the end of the clip, and without looping nothing repeats.
    EXPECT_THAT(calls, ElementsAre(P{"first Show", 0}, P{"second Show", 0}, P{"Tock b", 16}, P{"Tick a", 16},
                                   P{"Hide", 60}));
}

TEST(Animator, LoopingClipRepeatsItsEventsEveryPass) {
    HeadlessRuntime h;
    GameObject* o = CreateObject("marker");
    std::vector<std::pair<std::string, uint64_t>> calls;
    auto* l = o->AddComponent<Listener>();
    l->RegisterMessage("Begin", [&] { calls.emplace_back("Begin", Time::frameCount); });
    l->RegisterMessage("Middle", [&] { calls.emplace_back("Middle", Time::frameCount); });
    auto* a = o->AddComponent<Animator>();
    // A pass lasts 30.6 frames, which is no whole number, so the passes begin on frames 31 and 62.
    // Middle lies 12.6 frames in, giving 13, then 44 (0.72 s is 43.2 frames); its third turn would
    // come after the 65 frames run here.
    a->AddState(Clip("Pulse", 0.51f, true, {{0.0f, "Begin"}, {0.21f, "Middle"}}));
    h.Frames(65);
    using P = std::pair<std::string, uint64_t>;
    EXPECT_THAT(calls,
                ElementsAre(P{"Begin", 0}, P{"Middle", 13}, P{"Begin", 31}, P{"Middle", 44}, P{"Begin", 62}));
}

TEST(Animator, SampleSeesTheClipTime) {
    HeadlessRuntime h;
    GameObject* o = CreateObject("grower");
    auto* a = o->AddComponent<Animator>();
    AnimationClip grow = Clip("Grow", 0.5f);
    // The scale is computed from the clip time instead of being accumulated, so it shows directly
    // which time was passed: 15 frames are 0.25 s and give 1.25.
    grow.sample = [](GameObject& g, float t) { g.transform.localScale = Vec3{1, 1, 1} * (1 + t); };
    a->AddState(std::move(grow));
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.0f);
    h.Frames(15);
    EXPECT_NEAR(o->transform.localScale.x, 1.25f, 1e-4f);
    h.Frames(60);
    EXPECT_NEAR(o->transform.localScale.x, 1.5f, 1e-4f);  // clamped at the end
}
