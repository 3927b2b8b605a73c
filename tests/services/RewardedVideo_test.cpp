// The rewarded-video loader and its front over the stand-in ad service: what a request yields with and
// without a loaded video, on a phone and on a desktop, and that ad events arrive on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "progress/PlayerDataControl.h"
#include "services/AdsControl.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsService.h"
#include "services/LocalAdService.h"
#include "services/MainThreadDispatcher.h"
#include "services/RewardedAdsControl.h"
#include "support/HeadlessRuntime.h"

namespace {
// The names go into a vector the fixture owns, so a test can still read them after the service
// itself has been moved into AnalyticsServices.
class RecordingAnalytics : public AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<std::string>* s) : sent(s) {}
    void SetCollectionEnabled(bool) override {}
    void StartDependencyCheck() override {}
    Status CheckStatus() override { return Status::AVAILABLE; }
    void LogEvent(const std::string& name) override { sent->push_back(name); }
    std::vector<std::string>* sent;
};

class RewardedVideo : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadDispatcher::Clear();
        // Tests run as a phone unless they say otherwise; the desktop test clears this override
        // before it creates the ads object.
        Platform::SetNameOverride("Android");
        // Instead of playing anything, the presenter counts the showing and keeps the callback, so
        // a playback lasts until the test calls finish(true) for a reward or finish(false) for an
        // early close.
        auto service = std::make_unique<LocalAdService>([this](LocalAdService::Finished f) {
            ++presented;
            finish = std::move(f);
        });
        // The plain pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        ads = service.get();
        AdServices::Install(std::move(service));
        AnalyticsServices::Install(std::make_unique<RecordingAnalytics>(&analytics));
        PlayerDataControl::Instance()->IsInitialize = true;
    }
    void TearDown() override {
        // The installed services point into this fixture (the presenter's `this`, the analytics
        // vector), so they are taken out before its members are destroyed.
        AdServices::Install(nullptr);
        AnalyticsServices::Install(nullptr);
        // The override outlives the fixture, so it is cleared here or the next test would inherit
        // it.
        Platform::SetNameOverride("");
        MainThreadDispatcher::Clear();
    }
    // The long-lived ads object as the game makes it; its loader starts loading in the first frame.
    void CreateAds() {
        GameObject* o = CreateObject("AdsControl");
        // Ad events are queued and run only when a dispatcher component gets its frame; without
        // this one the loader would never learn that its ad has loaded.
        o->AddComponent<MainThreadDispatcher>();
        loader = o->AddComponent<RewardedAdsControl>();
        front = o->AddComponent<AdsControl>();
    }
    // A reward or a refusal counts as an answer. A request that ends without either is counted by
    // EndedWithoutReward() instead.
    int Answers() const { return front->RewardsGiven() + front->RefusalsGiven(); }

    HeadlessRuntime headless;
    LogCapture log;
    LocalAdService* ads = nullptr;
    std::vector<std::string> analytics;
    int presented = 0;
    LocalAdService::Finished finish;
    RewardedAdsControl* loader = nullptr;
    AdsControl* front = nullptr;
};
}  // namespace

TEST_F(RewardedVideo, WatchedToTheRewardGivesOneRewardAndOneReloadAfterClose) {
    CreateAds();
    // The first frame starts the load, and by the end of the second the queued loaded event has
    // been handled as well.
    headless.Frames(2);
    ASSERT_EQ(loader->CurrentState(), RewardedAdsControl::State::LOADED);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleRewardedAdLoaded event received"));

    front->ShowRewardedVideo(RewardType::HINT);
    ASSERT_EQ(presented, 1);
    EXPECT_EQ(loader->CurrentState(), RewardedAdsControl::State::SHOWN);
    finish(true);
    finish(true);  // a second report of the same playback is ignored
    EXPECT_EQ(Answers(), 0) << "events wait for the next frame";
    // The frames must cover the reward, the close and also the loaded event of the reload, since
    // the state is expected to be LOADED again.
    headless.Frames(5);

    EXPECT_EQ(front->RewardsGiven(), 1);
    EXPECT_EQ(front->RefusalsGiven(), 0);
    EXPECT_EQ(front->EndedWithoutReward(), 0);
    // The two loads are the one at the start and the reload after the close, each with an ad of
    // its own.
    EXPECT_EQ(loader->LoadsStarted(), 2);
    EXPECT_EQ(ads->AdsCreated(), 2);
    EXPECT_EQ(loader->CurrentState(), RewardedAdsControl::State::LOADED);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleRewardedAdRewarded event received for 1 Hint"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HandleRewardedAdClosed event received"));
    // The whole list is compared, so a second event for the same reward would fail here too.
    EXPECT_EQ(analytics, std::vector<std::string>{"c_rewarded_HINT"});
}

TEST_F(RewardedVideo, ClosedEarlyGivesNoAnswerEndsTheRequestAndReloads) {
    CreateAds();
    headless.Frames(2);
    front->ShowRewardedVideo(RewardType::HINT);
    ASSERT_EQ(presented, 1);
    // Reporting false closes the video before the reward, so only the close reaches the front.
    finish(false);
    headless.Frames(3);
    EXPECT_EQ(Answers(), 0);
    EXPECT_EQ(front->EndedWithoutReward(), 1);
    EXPECT_EQ(loader->LoadsStarted(), 2);
    EXPECT_EQ(loader->CurrentState(), RewardedAdsControl::State::LOADED);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "HandleRewardedAdRewarded"));
}

namespace {
// One way for a request to find no video ready; `state` is what the loader must be in when the
// request is made.
struct NoVideoCase {
    const char* name;
    bool failLoads;
    bool reloadBeforeAsking;  // asked while a load is still under way
    RewardedAdsControl::State state;
};

class RewardedVideoWithoutVideo : public RewardedVideo, public ::testing::WithParamInterface<NoVideoCase> {};
}  // namespace

TEST_P(RewardedVideoWithoutVideo, RequestGivesNeitherVideoNorAnswer) {
    const NoVideoCase& c = GetParam();
    // This has to come before CreateAds, because the first load begins with the first frame.
    ads->SetFailLoads(c.failLoads);
    CreateAds();
    headless.Frames(2);
    // No frame runs between this load and the request, so its loaded event is still queued and the
    // loader stays in LOADING.
    if (c.reloadBeforeAsking) loader->CreateAndLoadRewardedAd();
    ASSERT_EQ(loader->CurrentState(), c.state);
    // Counted after the set-up's own loads, so the comparison at the end sees only loads the
    // request caused.
    const int loads = loader->LoadsStarted();

    front->ShowRewardedVideo(RewardType::HINT);
    // 120 frames are two seconds at 1/60 s. The load still under way in StillLoading can finish in
    // that time, and its video must not be shown for a request that has already ended.
    headless.Frames(120);
    EXPECT_EQ(presented, 0);
    EXPECT_EQ(Answers(), 0);
    EXPECT_EQ(front->EndedWithoutReward(), 1) << "the request still ends, so the board is given back";
    EXPECT_EQ(loader->LoadsStarted(), loads) << "no new load without a close";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideoWithoutVideo,
    ::testing::Values(NoVideoCase{"StillLoading", false, true, RewardedAdsControl::State::LOADING},
                      NoVideoCase{"LoadFailed", true, false, RewardedAdsControl::State::FAILED}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RewardedVideo, DesktopAnswersNoRewardAtOnceAndSendsNoEvent) {
    // With the override cleared the real platform name counts, and the assertion stops the test if
    // that is a phone.
    Platform::SetNameOverride("");
    ASSERT_FALSE(IsPhonePlatform()) << Platform::Name();
    CreateAds();
    headless.Frames(2);
    front->ShowRewardedVideo(RewardType::HINT);
    // No frame has run since the call, so an answer that went through the event queue would not be
    // counted yet.
    EXPECT_EQ(front->RefusalsGiven(), 1) << "answered within the call";
    EXPECT_EQ(front->RewardsGiven(), 0);
    EXPECT_EQ(presented, 0);
    EXPECT_TRUE(analytics.empty());
}

TEST_F(RewardedVideo, EventsOfAReplacedAdAreDropped) {
    CreateAds();
    headless.Frames(2);
    // The first load has already written the line counted below, so the log starts afresh.
    log.Clear();
    loader->CreateAndLoadRewardedAd();
    loader->CreateAndLoadRewardedAd();  // replaces the ad whose loaded event is still queued
    headless.Frames(2);
    int loadedLines = 0;
    for (const LogLine& line : log.Lines())
        loadedLines += line.text == "HandleRewardedAdLoaded event received";
    EXPECT_EQ(loadedLines, 1);
    EXPECT_EQ(loader->CurrentState(), RewardedAdsControl::State::LOADED);
}

namespace {
// An ad whose SDK answers on a thread of its own, as real ones do.
class ThreadedAd : public RewardedAd {
public:
    // The join makes Load return only after the other thread has raised the event. The test
    // therefore has no race on handledOn, while the event still comes from a foreign thread.
    void Load() override {
        std::thread([this] { RaiseLoaded(); }).join();
    }
    bool IsLoaded() const override { return false; }
    void Show() override {}
};
}  // namespace

TEST_F(RewardedVideo, EventsRaisedOnAnotherThreadRunOnTheMainThreadInTheNextFrame) {
    ThreadedAd ad;
    std::thread::id handledOn;
    ad.onLoaded = [&] { handledOn = std::this_thread::get_id(); };
    ad.Load();
    // A default-constructed id stands for no thread, so this shows that the handler has not run on
    // either thread yet.
    EXPECT_EQ(handledOn, std::thread::id());
    // The dispatcher is created after the event was raised, so the event must have waited in a
    // queue that does not depend on the component.
    CreateObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
    headless.Frames(1);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}
