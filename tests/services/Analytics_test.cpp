// Analytics event names, the start-up of the analytics service (readiness polled per frame, events
// before it dropped for good), the local backend's log file, and the consent check's Android path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "progress/PlayerDataControl.h"
#include "services/AnalyticsControl.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsService.h"
#include "services/IOS14Support.h"
#include "services/LocalAnalyticsService.h"
#include "support/HeadlessRuntime.h"

namespace {
// A service whose readiness the test decides.
class ScriptedAnalytics : public AnalyticsService {
public:
    void SetCollectionEnabled(bool enabled) override { collection = enabled; }
    void StartDependencyCheck() override { ++checksStarted; }
    // Counts each call, so tests can put an upper limit on how often the control asks.
    Status CheckStatus() override {
        ++polls;
        return status;
    }
    // Records the name whatever the status or collection flag is. An empty `sent` therefore proves
    // that the caller held the event back, not this service.
    void LogEvent(const std::string& name) override { sent.push_back(name); }

    Status status = Status::PENDING;
    bool collection = false;
    int checksStarted = 0;
    int polls = 0;
    std::vector<std::string> sent;
};

// Installs a scripted service for each test and removes it afterwards. Tests either set
// IsInitialize themselves, to look at event names alone, or add an AnalyticsControl and change
// `service->status` to walk through the start-up.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<ScriptedAnalytics>();
        // The raw pointer is taken before the move, which leaves `s` null. Ownership goes to
        // AnalyticsServices, so use `service` only while it is installed.
        service = s.get();
        AnalyticsServices::Install(std::move(s));
    }
    void TearDown() override { AnalyticsServices::Install(nullptr); }
    PlayerDataControl& Player() { return *PlayerDataControl::Instance(); }
    AnalyticsEvents& Events() { return *AnalyticsEvents::Instance(); }
    void Select(ElementTypes element, int level) {
        Player().SelectedElement = element;
        Player().SelectedLevel = level;
    }

    HeadlessRuntime headless;
    LogCapture log;
    ScriptedAnalytics* service = nullptr;
};

// The local check runs on its own thread: wait for it in real time, not in frames.
bool CheckDone(AnalyticsService& service) {
    // 500 waits of 10 ms give the check about five seconds at least before giving up.
    for (int i = 0; i < 500 && service.CheckStatus() == AnalyticsService::Status::PENDING; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asks once more, so a check that finishes during the last sleep still counts. False means it
    // is still pending.
    return service.CheckStatus() != AnalyticsService::Status::PENDING;
}
}  // namespace

TEST_F(Analytics, EventNamesCarryElementAndLevel) {
    // Opens the gate for events directly, without an AnalyticsControl or any polling.
    Player().IsInitialize = true;
    struct Case {
        ElementTypes element;
        int level;
        void (AnalyticsEvents::*send)();
        const char* name;
    };
    // Levels are padded to two digits, so 4 gives "04" and 12 stays "12". STONE and FUN put no
    // element in the name: STONE with level 1 gives "c_level_complete_01".
    const Case cases[] = {
        {ElementTypes::EARTH, 4, &AnalyticsEvents::LevelComplete, "c_level_complete_EARTH_04"},
        {ElementTypes::FIRE, 12, &AnalyticsEvents::LevelSkip, "c_level_skip_FIRE_12"},
        {ElementTypes::WATER, 0, &AnalyticsEvents::UseHint, "c_use_hint_WATER_00"},
        {ElementTypes::AIR, 19, &AnalyticsEvents::LevelFailed, "c_level_failed_AIR_19"},
        {ElementTypes::STONE, 1, &AnalyticsEvents::LevelComplete, "c_level_complete_01"},
        {ElementTypes::FUN, 1, &AnalyticsEvents::LevelFailed, "c_level_failed_01"},
    };
    for (const Case& c : cases) {
        Select(c.element, c.level);
        (Events().*c.send)();
        ASSERT_FALSE(service->sent.empty());
        EXPECT_EQ(service->sent.back(), c.name);
    }
    // Checking only the last name in the loop would miss a call that sends twice; the total
    // catches it.
    EXPECT_EQ(service->sent.size(), std::size(cases));
}

TEST_F(Analytics, RateNamesPutTheAnswerBeforeTheElement) {
    Player().IsInitialize = true;
    Select(ElementTypes::AIR, 9);
    // Answers 0, 1 and 2 give RATE, NO_THANKS and LATER. 5 has no word of its own, so that part is
    // dropped together with its underscore, leaving "c_rate_us_AIR". The selected level 9 appears
    // in none of the names.
    for (int answer : {0, 1, 2, 5})
        Events().Rate(answer);
    Select(ElementTypes::WATER, 9);
    Events().Rate(2);
    EXPECT_EQ(service->sent,
              (std::vector<std::string>{"c_rate_us_RATE_AIR", "c_rate_us_NO_THANKS_AIR",
                                        "c_rate_us_LATER_AIR", "c_rate_us_AIR", "c_rate_us_LATER_WATER"}));
}

TEST_F(Analytics, RewardedVideoEventOnlyForHints) {
    Events().RewardedAdsShow(RewardType::HINT);
    EXPECT_TRUE(service->sent.empty()) << "not ready yet";
    Player().IsInitialize = true;
    // A reward value other than HINT must send nothing, even when analytics is ready. The single
    // entry expected below covers this call and also shows that the early HINT was not kept for
    // later.
    Events().RewardedAdsShow(static_cast<RewardType>(1));
    Events().RewardedAdsShow(RewardType::HINT);
    EXPECT_EQ(service->sent, std::vector<std::string>{"c_rewarded_HINT"});
}

TEST_F(Analytics, EventsBeforeReadinessAreDroppedAndNeverSentLater) {
    CreateObject("AnalyticsControl")->AddComponent<AnalyticsControl>();
    Select(ElementTypes::EARTH, 4);
    headless.Frames(3);
    EXPECT_TRUE(service->collection);
    EXPECT_EQ(service->checksStarted, 1);
    // Three frames have run, so 4 leaves room for one extra poll at start-up but not for polling
    // twice a frame.
    EXPECT_LE(service->polls, 4) << "polled at most once per frame";
    // Both calls come while the status is still PENDING, so they must vanish without being queued.
    Events().LevelComplete();
    Events().Rate(0);
    EXPECT_FALSE(Player().IsInitialize);

    // The control learns of this only by polling, so one more frame has to run before IsInitialize
    // can be true.
    service->status = AnalyticsService::Status::AVAILABLE;
    headless.Frames(1);
    ASSERT_TRUE(Player().IsInitialize);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Analytics initialized"));
    // Extra frames give a delayed send the chance to show itself before `sent` is checked.
    headless.Frames(5);
    EXPECT_TRUE(service->sent.empty());
    Events().LevelSkip();
    EXPECT_EQ(service->sent, std::vector<std::string>{"c_level_skip_EARTH_04"});
    EXPECT_EQ(Events().LastSent().back(), "c_level_skip_EARTH_04");
}

TEST_F(Analytics, UnavailableServiceLeavesAnalyticsOffWithoutRetry) {
    service->status = AnalyticsService::Status::UNAVAILABLE;
    CreateObject("AnalyticsControl")->AddComponent<AnalyticsControl>();
    headless.Frames(60);
    EXPECT_FALSE(Player().IsInitialize);
    EXPECT_EQ(service->checksStarted, 1);
    // 60 frames with at most 2 polls shows that polling stops once the answer is final.
    EXPECT_LE(service->polls, 2);
    Events().LevelFailed();
    EXPECT_TRUE(service->sent.empty());
}

TEST_F(Analytics, NoCheckWhenAlreadyInitialized) {
    Player().IsInitialize = true;
    CreateObject("AnalyticsControl")->AddComponent<AnalyticsControl>();
    headless.Frames(3);
    EXPECT_EQ(service->checksStarted, 0);
}

TEST_F(Analytics, SecondControlGivesWayToTheFirst) {
    auto* first = CreateObject("AnalyticsControl")->AddComponent<AnalyticsControl>();
    CreateObject("AnalyticsControl 2")->AddComponent<AnalyticsControl>();
    // Frames must pass before the lookup, so that the second object's removal has taken effect.
    headless.Frames(2);
    EXPECT_EQ(AnalyticsControl::Instance(), first);
    EXPECT_EQ(FindObject("AnalyticsControl 2"), nullptr);
    EXPECT_EQ(service->checksStarted, 1);
}

TEST(LocalAnalytics, WritesOneTimestampedLinePerEventToTheDataDirectory) {
    HeadlessRuntime headless;
    LocalAnalyticsService local;
    local.SetCollectionEnabled(true);
    local.StartDependencyCheck();
    ASSERT_TRUE(CheckDone(local));
    ASSERT_EQ(local.CheckStatus(), AnalyticsService::Status::AVAILABLE);
    EXPECT_EQ(local.LogPath(), headless.DataDir() + "/analytics.log");
    local.LogEvent("c_level_complete_EARTH_04");
    local.LogEvent("c_rewarded_HINT");
    // The event after this must leave no line, which is why two lines are expected from three
    // calls.
    local.SetCollectionEnabled(false);
    local.LogEvent("c_level_skip_EARTH_04");

    // The service is still alive here, so its lines must already be readable in the file and not
    // wait for its destructor.
    std::ifstream in(local.LogPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // Accepts a line such as "2024-05-01T09:30:00.250Z c_rewarded_HINT". Group 1 captures the
    // event name alone.
    const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (c_\w+)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, stamp)) << lines[0];
    EXPECT_EQ(m[1], "c_level_complete_EARTH_04");
    ASSERT_TRUE(std::regex_match(lines[1], m, stamp)) << lines[1];
    EXPECT_EQ(m[1], "c_rewarded_HINT");
}

TEST(LocalAnalytics, IsoTimeIsUtcWithMilliseconds) {
    EXPECT_EQ(LocalAnalyticsService::IsoTime(0), "1970-01-01T00:00:00.000Z");
    // The argument is in milliseconds since 1970: 1714555800250 splits into 1714555800 seconds,
    // which is 09:30:00 UTC that day, and a remainder of 250 for the fraction. It does not fit in
    // 32 bits.
    EXPECT_EQ(LocalAnalyticsService::IsoTime(1714555800250LL), "2024-05-01T09:30:00.250Z");
}

TEST(LocalAnalytics, UnwritableDataDirectoryIsUnavailable) {
    HeadlessRuntime headless;
    LogCapture log;
    const std::string blocker = headless.DataDir() + "/blocker";
    // The temporary stream closes at the end of the statement, so the file exists before the check
    // starts. A regular file in the parent's place stops the directory being created whatever the
    // user's permissions are.
    std::ofstream(blocker) << "a file, not a folder";
    Platform::SetDataDir(blocker + "/data");
    LocalAnalyticsService local;
    local.StartDependencyCheck();
    ASSERT_TRUE(CheckDone(local));
    EXPECT_EQ(local.CheckStatus(), AnalyticsService::Status::UNAVAILABLE);
}

TEST(Consent, AndroidPathNeverWaits) {
    HeadlessRuntime headless;
    IOS14Support* consent = IOS14Support::Instance();
    EXPECT_FALSE(consent->IsIosTrackControlEnabled());
    EXPECT_FALSE(consent->IsPromptVisible());
    EXPECT_EQ(consent->START_CONTROL_VERSION, "14.5");
    // No frame runs between this call and the count below, so the sequence has to finish inside
    // StartSequence itself.
    consent->StartSequence(consent->Init());
    EXPECT_EQ(consent->RunningSequences(), 0) << "Init ends in its first step";
}
