// The single instances reached through a static Instance(): who holds the slot when a second one wakes,
// when the holder is destroyed, and across scene loads.
#include <gtest/gtest.h>

#include "engine/SingleInstance.h"
#include "support/HeadlessRuntime.h"

namespace {
// Scene ids shared by the RegisterScene and LoadScene calls below.
constexpr int FIRST = 1, SECOND = 2;

// Awake stores the result of the claim, so a test can tell a refused claim from an accepted one
// without asking Instance().
class ScreenManager : public SingleInstance<ScreenManager> {
public:
    bool claimed = false;
    void Awake() override { claimed = ClaimInstance(); }
};

// Differs from ScreenManager only in the claim it makes: this one has to outlive a scene load.
class LongLivedControl : public SingleInstance<LongLivedControl> {
public:
    bool claimed = false;
    void Awake() override { claimed = ClaimLongLivedInstance(); }
};

template <class T>
T* Add(const std::string& name) {
    return CreateObject(name)->AddComponent<T>();
}
}  // namespace

// Both claims are read before the frame runs. The refused object is gone after that frame, so
// `second` must not be dereferenced past it.
TEST(SingleInstance, ANewcomerBesideALiveOneDestroysItsOwnObjectAndTheHolderStays) {
    HeadlessRuntime h;
    ScreenManager* first = Add<ScreenManager>("first");
    ScreenManager* second = Add<ScreenManager>("second");
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(second->claimed);
    h.Frames(1);
    EXPECT_EQ(ScreenManager::Instance(), first);
    EXPECT_NE(FindObject("first"), nullptr);
    EXPECT_EQ(FindObject("second"), nullptr);
}

TEST(SingleInstance, OneDestroyedReadsAsAbsentAndTheNextToWakeClaims) {
    HeadlessRuntime h;
    ScreenManager* first = Add<ScreenManager>("first");
    // Nothing here clears the slot by hand: after one frame Instance() must read null, and only
    // then is the next component added.
    Destroy(&first->gameObject());
    h.Frames(1);
    EXPECT_EQ(ScreenManager::Instance(), nullptr);
    ScreenManager* next = Add<ScreenManager>("next");
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(ScreenManager::Instance(), next);
}

TEST(SingleInstance, EachSceneHasItsOwnScreenManagerButTheLongLivedControlIsTheFirstOne) {
    HeadlessRuntime h;
    const auto build = [](const std::string& scene) {
        Add<ScreenManager>("manager " + scene);
        Add<LongLivedControl>("control " + scene);
    };
    // `build` is captured by reference, so it has to stay in scope until the last LoadScene.
    h.runtime().RegisterScene(FIRST, "First", [&] { build("first"); });
    h.runtime().RegisterScene(SECOND, "Second", [&] { build("second"); });
    h.runtime().LoadScene(FIRST);
    // Kept from the first scene to be compared by address after the second load, where "control
    // second" must have lost its claim.
    const LongLivedControl* control = LongLivedControl::Instance();
    ASSERT_NE(control, nullptr);
    h.Frames(1);
    h.runtime().LoadScene(SECOND);
    h.Frames(1);
    ASSERT_NE(ScreenManager::Instance(), nullptr);
    EXPECT_EQ(&ScreenManager::Instance()->gameObject(), FindObject("manager second"));
    EXPECT_EQ(FindObject("manager first"), nullptr);
    EXPECT_EQ(LongLivedControl::Instance(), control);
    EXPECT_NE(FindObject("control first"), nullptr);
    EXPECT_EQ(FindObject("control second"), nullptr);
}
