// The order in which the runtime calls Awake, Start, Update and OnDestroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessRuntime.h"
#include "tests/engine/Probe.h"

using ::testing::ElementsAre;

namespace {
// A component type for the Awake callback to look up beside the probe.
class Marker : public Component {};
}  // namespace

TEST(Lifecycle, AwakeDuringInstantiateSeesTheWholeInstance) {
    Journal journal;  // outlives the runtime, whose end calls OnDestroy
    HeadlessRuntime h;
    bool sawSibling = false, sawChild = false;
    const Template prefab{"Crate", [&](GameObject& root) {
                              auto* probe = root.AddComponent<Probe>(&journal, "root");
                              // The callback is set after AddComponent has returned, and the
                              // marker and child are added later still. It can run and find them
                              // only if Awake waits until the whole template function is done.
                              probe->onAwake = [&](Probe& p) {
                                  sawSibling = p.GetComponent<Marker>() != nullptr;
                                  sawChild =
                                      p.gameObject().GetComponentInChildren<SpriteRenderer>() != nullptr;
                              };
                              root.AddComponent<Marker>();
                              CreateObject("Lid", &root.transform)->AddComponent<SpriteRenderer>();
                          }};
    Instantiate(prefab);
    EXPECT_THAT(journal, ElementsAre("root:Awake"));
    EXPECT_TRUE(sawSibling);
    EXPECT_TRUE(sawChild);
}

TEST(Lifecycle, AwakeDuringSceneBuildSeesObjectsCreatedLater) {
    Journal journal;
    HeadlessRuntime h;
    GameObject* found = nullptr;
    h.runtime().RegisterScene(1, "One", [&] {
        // The callback is attached once the probe exists and looks for an object that the next
        // statement creates, so Awake must wait for the end of the scene function.
        AddProbe(journal, "first")->onAwake = [&](Probe&) { found = FindObject("second"); };
        AddProbe(journal, "second");
    });
    h.runtime().LoadScene(1);
    // No frame has run: LoadScene builds the scene and calls Awake before it returns.
    EXPECT_THAT(journal, ElementsAre("first:Awake", "second:Awake"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "second");
}

TEST(Lifecycle, StartsBeforeFirstUpdateAndObjectsCreatedInUpdateStartNextFrame) {
    Journal journal;
    HeadlessRuntime h;
    Probe* a = AddProbe(journal, "a");
    a->onUpdate = [&](Probe& p) {
        // Without this check a would create another probe in each of its updates.
        if (p.updates == 1) AddProbe(journal, "b");
    };
    h.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:Start", "a:Update", "b:Awake"));
    journal.clear();
    h.Frames(1);
    // Starts come before all updates of the frame, so b starts ahead of a's update although a is
    // older.
    EXPECT_THAT(journal, ElementsAre("b:Start", "a:Update", "b:Update"));
}

TEST(Lifecycle, UpdateOrderIsComponentCreationOrder) {
    Journal journal;
    HeadlessRuntime h;
    GameObject* x = CreateObject("x");
    GameObject* y = CreateObject("y");
    // The components are added in turn across the two objects, so grouping by object, in either
    // order, would not give y1, x1, y2.
    y->AddComponent<Probe>(&journal, "y1");
    x->AddComponent<Probe>(&journal, "x1");
    y->AddComponent<Probe>(&journal, "y2");
    // Neither re-parenting nor moving to the persistent set changes the order.
    y->transform.SetParent(&x->transform);
    DontDestroyOnLoad(x);
    h.Frames(2);
    EXPECT_THAT(Only(journal, "Update"), ElementsAre("y1", "x1", "y2", "y1", "x1", "y2"));
}

TEST(Lifecycle, InactiveObjectsNeitherStartNorUpdateNorResumeSequences) {
    Journal journal;
    HeadlessRuntime h;
    GameObject* parent = CreateObject("parent");
    Probe* child = AddProbe(journal, "child", &parent->transform);
    int resumed = 0;
    child->onStart = [&](Probe& p) {
        // The lambda captures nothing and takes the counter as an argument. Its closure is gone by
        // the time the sequence resumes, so a capture would dangle, whereas arguments are copied
        // into the coroutine's frame.
        p.StartSequence([](int* counter) -> Sequence {
            for (;;) {
                co_await NextFrame();
                ++*counter;
            }
        }(&resumed));
    };
    // The child's own flag is untouched; being under an inactive parent is enough to stop it. Its
    // Awake ran earlier, on creation.
    parent->SetActive(false);
    h.Frames(5);
    EXPECT_THAT(journal, ElementsAre("child:Awake"));

    parent->SetActive(true);
    h.Frames(3);
    EXPECT_EQ(child->updates, 3);
    // Frame 1 runs Start and the sequence waits at NextFrame; frames 2 and 3 each resume it once.
    EXPECT_EQ(resumed, 2);  // started in the first of the three frames

    parent->SetActive(false);
    h.Frames(10);
    EXPECT_EQ(child->updates, 3);
    EXPECT_EQ(resumed, 2);

    // The sequence was paused, not ended: one frame adds one to the count, and the ten missed
    // frames are not made up.
    parent->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(child->updates, 4);
    EXPECT_EQ(resumed, 3);
    // Start belongs to the first activation and is not repeated by the second.
    EXPECT_EQ(Only(journal, "Start").size(), 1u);
}

TEST(Lifecycle, OnDestroyReachesChildrenBeforeTheirParent) {
    Journal journal;
    HeadlessRuntime h;
    Probe* root = AddProbe(journal, "root");
    Probe* left = AddProbe(journal, "left", &root->transform());
    AddProbe(journal, "leftLeaf", &left->transform());
    AddProbe(journal, "right", &root->transform());
    h.Frames(1);
    journal.clear();
    // Only the root is destroyed by name. The journal below shows each subtree finished before its
    // parent, with siblings in creation order, and the count of 0 shows that the children went
    // too.
    Destroy(&root->gameObject());
    h.Frames(1);
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("leftLeaf", "left", "right", "root"));
    EXPECT_EQ(h.runtime().ObjectCount(), 0);
}
