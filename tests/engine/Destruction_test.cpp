// Deferred and delayed destruction, and Ref<T> reading empty once its object is gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Ref.h"
#include "support/HeadlessRuntime.h"
#include "tests/engine/Probe.h"

using ::testing::ElementsAre;

TEST(Destruction, IsDeferredToTheEndOfTheFrameButRefsEmptyAtOnce) {
    Journal journal;  // outlives the runtime, whose end calls OnDestroy
    HeadlessRuntime h;
    Probe* killer = AddProbe(journal, "killer");
    Probe* victim = AddProbe(journal, "victim");
    Probe* witness = AddProbe(journal, "witness");
    // The raw pointer is kept on purpose: the refs read empty as soon as the object is destroyed,
    // while the witness still has to look at it later in that frame.
    GameObject* victimObject = &victim->gameObject();
    const Ref<GameObject> victimRef(victimObject);
    const Ref<Probe> victimProbe(victim);
    h.Frames(1);

    // Updates run in creation order, so the killer acts before the victim's turn and the witness
    // looks after it.
    killer->onUpdate = [&](Probe&) { Destroy(victimObject); };
    bool stillThere = false, refEmpty = false, componentGone = false;
    // Sees the state between marking and freeing: the object still has its name and is still
    // counted, but it reports itself destroyed and no longer hands out its component. The results
    // go into flags that are checked after the frame.
    witness->onUpdate = [&](Probe&) {
        stillThere = victimObject->name == "victim" && h.runtime().ObjectCount() == 3;
        refEmpty = !victimRef && !victimProbe && victimObject->IsDestroyed();
        componentGone = victimObject->GetComponent<Probe>() == nullptr;
    };
    // Drops what was logged up to here, so the list below covers exactly the frame of the
    // destruction.
    journal.clear();
    h.Frames(1);
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(refEmpty);
    EXPECT_TRUE(componentGone);
    // The victim, later in the update order, is not updated once destroyed; its OnDestroy comes last.
    EXPECT_THAT(journal, ElementsAre("killer:Update", "witness:Update", "victim:OnDestroy"));
    EXPECT_EQ(h.runtime().ObjectCount(), 2);
    EXPECT_EQ(FindObject("victim"), nullptr);
}

TEST(Destruction, TwiceIsSafeAndChildrenGoWithTheirParent) {
    Journal journal;
    HeadlessRuntime h;
    Probe* parent = AddProbe(journal, "parent");
    Probe* child = AddProbe(journal, "child", &parent->transform());
    const Ref<Probe> childRef(child);
    Destroy(&parent->gameObject());
    Destroy(&parent->gameObject());
    // The child is already doomed through its parent, so this call, like the repeated one above,
    // must not add a second OnDestroy.
    Destroy(&child->gameObject());
    EXPECT_FALSE(childRef);
    h.Frames(1);
    // Children are told before their parent.
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("child", "parent"));
    EXPECT_EQ(h.runtime().ObjectCount(), 0);
    Destroy(nullptr);
    h.Frames(1);
}

TEST(Destruction, DestroyedFromOnDestroyGetsItsOwnOnDestroyAndLeavesItsParent) {
    Journal journal;
    HeadlessRuntime h;
    Probe* first = AddProbe(journal, "first");
    GameObject* holder = CreateObject("holder");
    Probe* second = AddProbe(journal, "second", &holder->transform);
    GameObject* secondObject = &second->gameObject();
    // This runs while destroyed objects are being processed, so the second object joins late. It
    // must still be finished within the same frame, and its parent, which survives, must lose it
    // from its children.
    first->onDestroy = [&](Probe&) { Destroy(secondObject); };
    Destroy(&first->gameObject());
    h.Frames(1);
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("first", "second"));
    EXPECT_EQ(holder->transform.ChildCount(), 0);
    EXPECT_EQ(h.runtime().ObjectCount(), 1);
    // A further frame must run cleanly with both objects gone.
    h.Frames(1);
}

// At 60 frames a second the count is seconds times 60: 0.1 s takes 6 frames and 3 s takes 180.
struct DelayCase {
    float seconds;
    int frames;  // frames after the call at whose end the object is gone
};

class DelayedDestruction : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedDestruction, HappensAfterExactlyTheFramesTheDelayTakes) {
    Journal journal;
    HeadlessRuntime h;
    Probe* p = AddProbe(journal, "late");
    const Ref<Probe> ref(p);
    // Some frames pass first, so the delay has to count from the call and not from the start of
    // the runtime.
    h.Frames(3);
    Destroy(&p->gameObject(), GetParam().seconds);
    EXPECT_TRUE(ref);
    // Stops one frame short of the end; for the shortest delay that means running no frame at all.
    h.Frames(GetParam().frames - 1);
    EXPECT_TRUE(ref);
    // A pending object goes on updating: with 0.1 s that makes 3 + 5 = 8 updates before the last
    // frame.
    EXPECT_EQ(p->updates, 3 + GetParam().frames - 1);
    h.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(h.runtime().ObjectCount(), 0);
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("late"));
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestruction,
                         ::testing::Values(DelayCase{1.0f / 60.0f, 1}, DelayCase{0.1f, 6},
                                           DelayCase{0.5f, 30}, DelayCase{3.0f, 180}));

TEST(Destruction, DelayedDestroyOfAnObjectDestroyedMeanwhileIsDropped) {
    Journal journal;
    HeadlessRuntime h;
    Probe* p = AddProbe(journal, "twice");
    // Would fall due after 30 frames, but the immediate call below takes the object first. Running
    // 40 frames passes the due time, when the stale request must not cause a second OnDestroy.
    Destroy(&p->gameObject(), 0.5f);
    Destroy(&p->gameObject());
    h.Frames(40);
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("twice"));
}

TEST(RefTest, ReadsEmptyAfterDestroyAndAfterFree) {
    Journal journal;
    HeadlessRuntime h;
    Probe* parent = AddProbe(journal, "parent");
    Probe* child = AddProbe(journal, "child", &parent->transform());
    const Ref<GameObject> parentRef(&parent->gameObject());
    const Ref<Probe> childProbe(child);
    // A ref to a derived component converts to one of its base type, and the copy must empty along
    // with the source.
    const Ref<Component> childComponent = childProbe;
    const Ref<GameObject> empty;
    EXPECT_TRUE(parentRef && childProbe && childComponent);
    EXPECT_EQ(childProbe.Get(), child);
    EXPECT_TRUE(childProbe == child);
    EXPECT_FALSE(empty);

    Destroy(&parent->gameObject());
    // The first pass checks before a frame has run, when the objects are only marked; the second
    // checks after they were freed, when a ref must answer without relying on the dead object.
    for (int frame = 0; frame < 2; ++frame) {  // marked, then freed
        EXPECT_FALSE(parentRef);
        EXPECT_EQ(parentRef.Get(), nullptr);
        EXPECT_FALSE(childProbe);
        EXPECT_FALSE(childComponent);
        h.Frames(1);
    }
}

TEST(RefTest, ReadsEmptyWhenItsSceneIsReplaced) {
    Journal journal;
    HeadlessRuntime h;
    Ref<Probe> ref;
    // The builder fills the ref when the scene is loaded, not when it is registered.
    h.runtime().RegisterScene(1, "One", [&] { ref = AddProbe(journal, "one"); });
    h.runtime().RegisterScene(2, "Two", [] {});
    h.runtime().LoadScene(1);
    EXPECT_TRUE(ref);
    // Nothing calls Destroy and no frame runs: replacing the scene alone must empty the ref at
    // once.
    h.runtime().LoadScene(2);
    EXPECT_FALSE(ref);
}
