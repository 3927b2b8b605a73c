// Timed sequences, motion helpers and delayed calls: when they resume, nesting, stopping, and what their
// owner's end does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Motion.h"
#include "engine/Time.h"
#include "support/HeadlessRuntime.h"

using ::testing::ElementsAre;

namespace {
// Coroutines of type Sequence are started on a component, and the tests note the frame number at
// which each piece of them runs. StartSequence runs the body up to its first wait at once; after
// that the runtime resumes it in later frames, in the order the sequences were started, until it
// ends, is stopped or its owner is destroyed. Invoke and the Motion helpers are held to the same
// frame counts and the same tie to their owner. Expected frames assume a step of 1/60 second, so
// 0.1 s is 6 frames.
class Host : public Component {};

Host* MakeHost(const std::string& name = "host") {
    return CreateObject(name)->AddComponent<Host>();
}

uint64_t Frame() {
    return Time::frameCount;
}

// Sets *flag when the sequence frame holding it is destroyed.
struct Guard {
    bool* flag;
    // Locals of a suspended coroutine are destroyed with its frame, so the flag shows when that
    // happened even if the body never resumes.
    ~Guard() { *flag = true; }
};

enum class Wait { Frame, Seconds, Until };

// The condition is taken by value, so a copy lives in the coroutine frame for as long as the wait
// lasts. `began` is written before the first wait and `resumed` after it; their difference is the
// length of the wait.
Sequence WaitOnce(Wait kind, float seconds, std::function<bool()> until, uint64_t* began, uint64_t* resumed) {
    *began = Frame();
    switch (kind) {
        case Wait::Frame:
            co_await NextFrame();
            break;
        case Wait::Seconds:
            co_await WaitSeconds(seconds);
            break;
        case Wait::Until:
            co_await WaitUntil(until);
            break;
    }
    *resumed = Frame();
}

// Never ends by itself. It counts once at the start and once per frame after that, so n frames
// later the counter stands at n + 1.
Sequence Count(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}
}  // namespace

struct TimingCase {
    const char* name;
    Wait kind;
    float seconds;
    // Frames from the start of the sequence to its resumption.
    int framesLater;
};

class SequenceTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SequenceTiming, FirstSegmentRunsAtOnceAndTheWaitTakesItsFrames) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    // Starting at frame 4 tells a frame number apart from a count that begins at zero.
    h.Frames(4);
    int polls = 0;
    // True on poll framesLater + 1. For 7 that is the poll at the co_await plus one in each of
    // seven frames, so the sequence resumes at frame 11.
    const auto until = [&] { return ++polls > GetParam().framesLater; };
    uint64_t began = 0, resumed = 0;
    host->StartSequence(WaitOnce(GetParam().kind, GetParam().seconds, until, &began, &resumed));
    EXPECT_EQ(began, 4u);
    EXPECT_EQ(resumed, 0u);
    // Stops one frame short, so a wait that ends early is caught as well as one that ends late.
    h.Frames(GetParam().framesLater - 1);
    EXPECT_EQ(resumed, 0u);
    h.Frames(1);
    EXPECT_EQ(resumed, 4u + GetParam().framesLater);
    EXPECT_EQ(host->RunningSequences(), 0);
}

// The longer waits also check that adding up 1/60 in floating point does not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(Waits, SequenceTiming,
                         ::testing::Values(TimingCase{"NextFrame", Wait::Frame, 0, 1},
                                           TimingCase{"HalfSecond", Wait::Seconds, 0.5f, 30},
                                           TimingCase{"TenthSecond", Wait::Seconds, 0.1f, 6},
                                           TimingCase{"ThreeSeconds", Wait::Seconds, 3.0f, 180},
                                           // polled once at the co_await, then once per frame
                                           TimingCase{"Until", Wait::Until, 0, 7}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Sequences, WaitUntilThatAlreadyHoldsDoesNotWait) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    uint64_t began = 0, resumed = 0;
    h.Frames(2);
    host->StartSequence(WaitOnce(
        Wait::Until, 0, [] { return true; }, &began, &resumed));
    // The condition holds at its first poll, so the body goes straight on in frame 2.
    EXPECT_EQ(resumed, 2u);
}

TEST(Sequences, AwaitedSubSequenceRunsAsPartOfItsParent) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    std::vector<std::pair<std::string, uint64_t>> trace;
    const auto mark = [&](const char* what) { trace.emplace_back(what, Frame()); };
    // A coroutine lambda's captures live in the lambda object, not in the coroutine frame. These
    // lambdas are therefore named locals that outlast the frames played; a temporary would leave
    // the resumed body with dead references.
    auto sub = [&]() -> Sequence {
        mark("sub begins");
        co_await NextFrame();
        mark("sub after frame");
        co_await WaitSeconds(0.1f);
        mark("sub ends");
    };
    auto instant = [&]() -> Sequence {
        mark("instant");
        co_return;
    };
    auto parent = [&]() -> Sequence {
        mark("parent begins");
        co_await sub();
        mark("parent resumes");
        co_await instant();
        mark("parent after instant");
        co_await NextFrame();
        mark("parent ends");
    };
    host->StartSequence(parent());
    h.Frames(20);
    using P = std::pair<std::string, uint64_t>;
    // One frame, then 0.1 s or 6 frames, brings the sub-sequence to frame 7. The parent resumes in
    // that same frame, and awaiting a sequence that never waits costs no frame either.
    EXPECT_THAT(trace, ElementsAre(P{"parent begins", 0}, P{"sub begins", 0}, P{"sub after frame", 1},
                                   P{"sub ends", 7}, P{"parent resumes", 7}, P{"instant", 7},
                                   P{"parent after instant", 7}, P{"parent ends", 8}));
    EXPECT_EQ(host->RunningSequences(), 0);
}

// A leaf that ends after a wait hands on through every level that ends with it, in the same frame.
TEST(Sequences, NestedSubSequencesEndingTogetherResumeTheirParentsAtOnce) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    std::vector<std::pair<std::string, uint64_t>> trace;
    const auto mark = [&](const char* what) { trace.emplace_back(what, Frame()); };
    auto leaf = [&]() -> Sequence {
        co_await NextFrame();
        co_await NextFrame();
        mark("leaf ends");
    };
    // Has nothing to do after its leaf, so both end together and control must pass through two
    // levels at once.
    auto middle = [&]() -> Sequence { co_await leaf(); };
    auto top = [&]() -> Sequence {
        co_await middle();
        mark("top resumes");
        co_await middle();
        mark("top ends");
    };
    host->StartSequence(top());
    h.Frames(10);
    using P = std::pair<std::string, uint64_t>;
    // Each pass through the leaf takes two frames, giving 2 and 4. If every level took a frame to
    // hand on, the top would resume later than its leaf ends.
    EXPECT_THAT(trace,
                ElementsAre(P{"leaf ends", 2}, P{"top resumes", 2}, P{"leaf ends", 4}, P{"top ends", 4}));
    EXPECT_EQ(host->RunningSequences(), 0);
}

TEST(Sequences, StopSequenceAndStopAllFromOutside) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    int a = 0, b = 0;
    const SequenceId idA = host->StartSequence(Count(&a));
    host->StartSequence(Count(&b));
    EXPECT_TRUE(idA);
    h.Frames(3);
    // One count at the start and three from the frames. The other counter runs on for three more
    // and reaches 7.
    EXPECT_EQ(a, 4);
    host->StopSequence(idA);
    h.Frames(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(host->RunningSequences(), 1);
    host->StopAllSequences();
    h.Frames(3);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(host->RunningSequences(), 0);
}

namespace {
// Stops itself (or all of its owner's sequences) from inside, then waits once more.
class SelfStopper : public Component {
public:
    // Chooses which of the two stop calls Body makes.
    bool stopAll = false;
    // `pastStop` must stay false: it is set behind the wait that follows the stop. `guardGone`
    // tells that Body's frame was destroyed.
    bool pastStop = false, guardGone = false;
    int other = 0;
    SequenceId self;
    void Begin() {
        // `self` is assigned when StartSequence returns, which is after Body's first segment has
        // run. Body therefore waits before it uses the id.
        self = StartSequence(Body());
        StartSequence(Count(&other));
    }

private:
    Sequence Body() {
        Guard guard{&guardGone};
        co_await NextFrame();
        co_await NextFrame();
        if (stopAll)
            StopAllSequences();
        else
            StopSequence(self);
        // A coroutine that is running cannot be destroyed, so the stop can take effect no earlier
        // than this wait.
        co_await NextFrame();
        pastStop = true;
    }
};
}  // namespace

TEST(Sequences, StopFromInsideTheRunningSequence) {
    for (const bool stopAll : {false, true}) {
        SCOPED_TRACE(stopAll ? "StopAllSequences" : "StopSequence");
        HeadlessRuntime h;
        auto* s = CreateObject("stopper")->AddComponent<SelfStopper>();
        s->stopAll = stopAll;
        s->Begin();
        h.Frames(2);
        EXPECT_TRUE(s->guardGone);
        EXPECT_FALSE(s->pastStop);
        // The other sequence comes later in the frame, so StopAllSequences stops it before its turn.
        EXPECT_EQ(s->other, stopAll ? 2 : 3);
        // Count had reached 3 when only Body was stopped, and five more frames make 8. After
        // StopAllSequences it stays at 2: one from the start and one from the first frame.
        h.Frames(5);
        EXPECT_FALSE(s->pastStop);
        EXPECT_EQ(s->other, stopAll ? 2 : 8);
        EXPECT_EQ(s->RunningSequences(), stopAll ? 0 : 1);
    }
}

TEST(Sequences, OwnerDestroyedMidWaitNeverResumesAndLocalsAreDestroyed) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    bool guardGone = false, resumed = false;
    auto body = [&]() -> Sequence {
        Guard guard{&guardGone};
        co_await WaitSeconds(1.0f);
        resumed = true;
    };
    host->StartSequence(body());
    h.Frames(10);
    // Destruction is put off to the end of the next frame played, so the sequence's locals are
    // still there right after the call.
    Destroy(&host->gameObject());
    EXPECT_FALSE(guardGone);  // the frame goes with the object, at the end of the frame
    h.Frames(1);
    EXPECT_TRUE(guardGone);
    // The wait would have ended at frame 60, so playing past 110 proves that it was dropped and
    // not just delayed.
    h.Frames(100);
    EXPECT_FALSE(resumed);
}

TEST(Sequences, ObjectDestroyedByItsOwnSequenceResumesNoOtherOfItsSequences) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    int counted = 0;
    auto destroyer = [&]() -> Sequence {
        co_await NextFrame();
        Destroy(&host->gameObject());
    };
    // Started first so that it gets its turn first: the object is marked as destroyed before Count
    // would be resumed in the same frame.
    host->StartSequence(destroyer());
    host->StartSequence(Count(&counted));
    EXPECT_EQ(counted, 1);
    h.Frames(1);
    // The object lasts until the end of the frame, yet its remaining sequence is already passed
    // over.
    EXPECT_EQ(counted, 1);
    h.Frames(2);
    EXPECT_EQ(counted, 1);
}

TEST(Sequences, StartedInUpdateWaitsForTheNextFrame) {
    HeadlessRuntime h;
    struct Starter : Component {
        std::vector<uint64_t> resumes;
        void Update() override {
            // Starting from within Update raises the question of a second resumption in the same
            // frame.
            if (Time::frameCount == 2) StartSequence(Body());
        }
        Sequence Body() {
            resumes.push_back(Frame());
            co_await NextFrame();
            resumes.push_back(Frame());
        }
    };
    auto* s = CreateObject("starter")->AddComponent<Starter>();
    h.Frames(5);
    // The first segment runs inside Update in frame 2 and the wait lasts until frame 3, even
    // though sequences are still to be served in frame 2.
    EXPECT_THAT(s->resumes, ElementsAre(2u, 3u));
}

TEST(Invoke, RunsAfterItsDelayInCallOrder) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    h.Frames(2);
    std::vector<std::pair<std::string, uint64_t>> calls;
    // "half b" is registered before "half a", so the expected order follows the calls and neither
    // the names nor the delays alone.
    host->Invoke(0.5f, [&] { calls.emplace_back("half b", Frame()); });
    host->Invoke(0.1f, [&] { calls.emplace_back("tenth", Frame()); });
    host->Invoke(0.5f, [&] { calls.emplace_back("half a", Frame()); });
    host->Invoke(1.0f, [&] { calls.emplace_back("one", Frame()); });
    h.Frames(5);
    EXPECT_TRUE(calls.empty());
    h.Frames(1);
    EXPECT_EQ(calls.size(), 1u);
    h.Frames(100);
    using P = std::pair<std::string, uint64_t>;
    // Counted from frame 2: 0.1 s adds 6, 0.5 s adds 30 and 1 s adds 60.
    EXPECT_THAT(calls, ElementsAre(P{"tenth", 8}, P{"half b", 32}, P{"half a", 32}, P{"one", 62}));
}

TEST(Invoke, IsDroppedWhenTheOwnerIsGone) {
    HeadlessRuntime h;
    Host* killer = MakeHost("killer");
    Host* victim = MakeHost("victim");
    Host* doomed = MakeHost("doomed");
    bool killed = false, victimCalled = false, doomedCalled = false;
    // Both calls fall due in the same frame: the first one's destruction drops the second.
    killer->Invoke(0.5f, [&] {
        Destroy(&victim->gameObject());
        killed = true;
    });
    victim->Invoke(0.5f, [&] { victimCalled = true; });
    doomed->Invoke(0.5f, [&] { doomedCalled = true; });
    h.Frames(10);
    // The owner goes at about frame 11, long before its call is due at frame 30.
    Destroy(&doomed->gameObject());
    h.Frames(60);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(victimCalled);
    EXPECT_FALSE(doomedCalled);
}

namespace {
// A motion helper awaited by a host's sequence: how it starts and how far its value still is from its end.
struct MotionCase {
    const char* name;
    // Helpers that do not move a transform report through `value` instead; each case uses one of
    // the two.
    std::function<Sequence(Transform&, float* value)> make;
    // Must fall with every step and be exactly 0 at the end.
    std::function<float(const Transform&, float value)> remaining;
    int steps;  // frames in which the value moves, the first being the frame the helper starts in
};

// Wraps the helper under test so that the frame in which it ends can be seen from outside. An
// `endedAt` of 0 means it is still running.
Sequence Await(Sequence motion, uint64_t* endedAt) {
    co_await motion;
    *endedAt = Frame();
}
}  // namespace

class MotionHelpers : public ::testing::TestWithParam<MotionCase> {};

// At 60 frames a second.
TEST_P(MotionHelpers, StepEveryFrameLandExactlyAndEndTheFrameAfter) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    h.Frames(3);
    Transform& t = host->transform();
    // Negative means not written yet; the cases that read it count that as the full distance.
    float value = -1;
    uint64_t endedAt = 0;
    std::vector<float> left;
    host->StartSequence(Await(GetParam().make(t, &value), &endedAt));
    // The first step is taken inside StartSequence, so left[0] already holds the distance after
    // one step and left[steps - 1] the one after the last.
    left.push_back(GetParam().remaining(t, value));
    // Plays two frames beyond the last step, to see the helper end and the value stay put.
    for (int i = 0; i < GetParam().steps + 1; ++i) {
        h.Frames(1);
        left.push_back(GetParam().remaining(t, value));
    }
    const size_t steps = static_cast<size_t>(GetParam().steps);
    for (size_t i = 1; i < steps; ++i)
        EXPECT_LT(left[i], left[i - 1]) << "step " << i;
    if (steps > 1) {
        EXPECT_GT(left[steps - 2], 0.0f) << "reached the end a step early";
    }
    // An exact comparison: the last step has to land on the end and not stop within rounding of
    // it.
    EXPECT_EQ(left[steps - 1], 0.0f) << "lands exactly on its end";
    EXPECT_EQ(left.back(), 0.0f);
    // Each step is followed by a wait for the next frame, the last one too. MoveTo steps in frames
    // 3, 4 and 5 and ends in frame 6.
    EXPECT_EQ(endedAt, 3u + steps);
    EXPECT_EQ(host->RunningSequences(), 0);
}

// The number of steps is the way divided by the speed per frame, rounded up. Turning 90 degrees at
// 6 a frame takes 15, going from 1 to 0 at 0.045 a frame takes 23 (22.2 rounded up), and 0.09 s is
// 5.4 frames, so 6.
INSTANTIATE_TEST_SUITE_P(
    Motion, MotionHelpers,
    ::testing::Values(
        // 0.1 a frame: 0.1, 0.2, then the last 0.05.
        MotionCase{"MoveTo",
                   [](Transform& tf, float*) {
                       return Motion::MoveTo(tf, {0.25f, 0, 0}, 6);
                   },
                   [](const Transform& tf, float) {
                       return Distance(tf.Position(), {0.25f, 0, 0});
                   },
                   3},
        // From nothing to full size, 1.73 away, at 1/6 a frame.
        MotionCase{"ScaleTo",
                   [](Transform& tf, float*) {
                       // Set before the helper is made, so that it starts from nothing.
                       tf.localScale = {0, 0, 0};
                       return Motion::ScaleTo(tf, Vec3::One(), 10);
                   },
                   [](const Transform& tf, float) { return Distance(tf.localScale, Vec3::One()); }, 11},
        MotionCase{"RotateTo", [](Transform& tf, float*) { return Motion::RotateTo(tf, 90, 360); },
                   [](const Transform& tf, float) { return 90 - tf.localRotation; }, 15},
        MotionCase{"TowardsDown",
                   [](Transform&, float* v) { return Motion::Towards(1, 0, 2.7f, [v](float x) { *v = x; }); },
                   [](const Transform&, float v) { return v < 0 ? 1.0f : v; }, 23},
        MotionCase{"OverADuration",
                   [](Transform&, float* v) { return Motion::Over(0.09f, [v](float x) { *v = x; }); },
                   [](const Transform&, float v) { return v < 0 ? 1.0f : 1.0f - v; }, 6}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MotionHelpers, AlreadyThereTakesNoFrameAndNoTimeAppliesTheEndAtOnce) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    h.Frames(2);
    host->transform().SetPosition({1, 2, 0});
    uint64_t endedAt = 0;
    host->StartSequence(Await(Motion::MoveTo(host->transform(), {1, 2, 0}, 5), &endedAt));
    EXPECT_EQ(endedAt, 2u);
    std::vector<float> applied;
    // Reset, or the 2 left by the first helper would satisfy the check for the second.
    endedAt = 0;
    host->StartSequence(Await(Motion::Over(0, [&](float t) { applied.push_back(t); }), &endedAt));
    EXPECT_EQ(endedAt, 2u);
    // With no duration the step function is called once, with the end value 1, so its effect is
    // not lost.
    EXPECT_THAT(applied, ElementsAre(1.0f));
}

TEST(MotionHelpers, StopWithTheirOwner) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    host->StartSequence(Motion::MoveTo(host->transform(), {10, 0, 0}, 6));
    h.Frames(2);
    const Vec3 at = host->transform().Position();
    host->StopAllSequences();
    h.Frames(2);
    // Stopping leaves the object where the last step put it, without a jump to the target at 10.
    EXPECT_EQ(host->transform().Position(), at);
    EXPECT_GT(at.x, 0.0f);
}

namespace {
// A clock for motion helpers: returns the time that one step covers, here 2/60 s.
float twiceRealTime() {
    return 2 * Time::deltaTime;
}
}  // namespace

TEST(MotionHelpers, FollowChasesAMovingTargetAndAClockScalesEveryStep) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    // Follow reads this variable again as it goes, so it must outlive the sequence.
    Vec3 target{1, 0, 0};
    uint64_t endedAt = 0;
    // 3 units a second at 1/60 s: 0.05 a frame; the target moves on after two frames.
    host->StartSequence(Await(Motion::Follow(host->transform(), target, 3), &endedAt));
    h.Frames(1);
    // The object has made two steps and stands at 0.1, so the new target is one step of 0.05 away.
    target = {0.15f, 0, 0};
    ASSERT_TRUE(h.RunUntil([&] { return endedAt != 0; }, 10));
    EXPECT_EQ(host->transform().Position(), target) << "ends on where the target is now";

    // The same speed on a clock running twice as fast covers twice the way each frame.
    Host* fast = MakeHost("fast");
    fast->StartSequence(Motion::MoveTo(fast->transform(), {1, 0, 0}, 3, twiceRealTime));
    // 3 units a second for 2/60 s is 0.1 a step, and the first step is taken at the start.
    EXPECT_NEAR(fast->transform().Position().x, 0.1f, 1e-6f);
    h.Frames(1);
    EXPECT_NEAR(fast->transform().Position().x, 0.2f, 1e-6f);
}

namespace {
Sequence FadeHolding(std::shared_ptr<int> owned) {
    // The step function holds its own share of `owned` next to the parameter's. The fade is kept
    // in a local before it is awaited, so its frame belongs to this one and has to go with it.
    Sequence fade = Motion::Over(1, [owned](float) {});
    co_await fade;
}
}  // namespace

TEST(MotionHelpers, AStepStoppedMidwayReleasesWhatItOwnsOnce) {
    HeadlessRuntime h;
    Host* host = MakeHost();
    auto owned = std::make_shared<int>(1);
    host->StartSequence(FadeHolding(owned));
    // Two frames into a fade of sixty, so the stop meets it in the middle of a wait.
    h.Frames(2);
    EXPECT_GT(owned.use_count(), 1);
    host->StopAllSequences();
    // Exactly one owner is left right after the stop, with no further frame played. A leaked frame
    // would keep the count higher, and releasing a share twice would take away the test's own.
    EXPECT_EQ(owned.use_count(), 1);
}
