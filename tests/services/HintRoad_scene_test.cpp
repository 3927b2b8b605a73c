// The hint road on the game screen with the stand-in phone ad service (--ads=local): Hint, Watch, the
// countdown video, the reward, the saved hint and one more solution marble; and every way a request
// can end without a reward leaves the board playable. On the desktop, without a video, the same
// countdown earns the hint, and the player's placement stays until a hint is granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "content/AdVideo.h"
#include "content/ServiceSetup.h"
#include "core/Constants.h"
#include "engine/Dump.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelPopup.h"
#include "services/AdService.h"
#include "services/AnalyticsService.h"
#include "services/LocalAdService.h"
#include "services/MainThreadDispatcher.h"
#include "support/GameScene.h"

namespace {
constexpr int LEVEL_INDEX = 5;

// Three marbles, each launched from the left edge straight into its nest on the right.
const LevelCells THREE_MARBLES = {{{0, 2}, 411}, {{9, 2}, ItemConstants::NEST_RED},
                                  {{0, 4}, 422}, {{9, 4}, ItemConstants::NEST_YELLOW},
                                  {{0, 6}, 433}, {{9, 6}, ItemConstants::NEST_GREEN}};

class HintRoad : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadDispatcher::Clear();
        GameLaunch launch;
        launch.ads = "local";
        ConfigureServices(launch);
        RegisterServiceDumpSections();
    }
    void TearDown() override {
        scene.reset();
        Dump::Unregister("ads");
        Dump::Unregister("analytics");
        AdServices::Install(nullptr);
        AnalyticsServices::Install(nullptr);
        Platform::SetNameOverride("");
        MainThreadDispatcher::Clear();
    }
    // The game screen on a Water level of three marbles, built and waiting for the player.
    void Open(const LevelCells& cells = THREE_MARBLES) {
        scene = std::make_unique<GameScene>();
        ASSERT_TRUE(scene->UseLevelJson(GameScene::LevelJson(cells, ElementTypes::WATER, LEVEL_INDEX)));
        PlayerDataControl* player = PlayerDataControl::Instance();
        player->SelectedElement = ElementTypes::WATER;
        player->SelectedLevel = LEVEL_INDEX;
        scene->Build(true);
        ASSERT_EQ(scene->Area().TOTAL_MARBLE, static_cast<int>(cells.size() / 2));
        ASSERT_EQ(scene->Area().MARBLE_ON_AREA, 0);
    }
    // Hint, then Watch in the hint popup.
    void AskForVideo() {
        ASSERT_TRUE(scene->Headless().Click("PanelHUD.UseHint"));
        scene->Frames(2);
        ASSERT_EQ(scene->Popup().OpenPopup(), "hint");
        ASSERT_TRUE(scene->Headless().Click("PanelPopup.WatchAdsForHint"));
    }
    int UsedHints() const {
        return PlayerDataControl::Instance()->GetUsedHints(ElementTypes::WATER, LEVEL_INDEX);
    }
    nlohmann::json Ads() const { return Dump::Build()["ads"]; }
    // The video has ended watched: one hint counted, the board rebuilt with the first solution marble.
    void ExpectFirstHintPlaced() {
        EXPECT_EQ(FindFirst<AdVideo>(), nullptr);
        scene->Settle();
        EXPECT_EQ(UsedHints(), 1);
        EXPECT_EQ(scene->Area().MARBLE_ON_AREA, 1);
        EXPECT_NE(scene->BoardMarble({0, 2}), nullptr) << "the first solution marble";
        EXPECT_FALSE(scene->Input().IsDisable);
    }

    LogCapture log;
    std::unique_ptr<GameScene> scene;
};
}  // namespace

TEST_F(HintRoad, WatchedVideoGivesAHintAndPlacesOneMoreMarble) {
    Open();
    ASSERT_EQ(Ads()["state"], "loaded") << Ads().dump();
    AskForVideo();
    EXPECT_EQ(FindObject("Popup Hint No Video"), nullptr);
    AdVideo* video = FindFirst<AdVideo>();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->countdownLabel);
    EXPECT_EQ(video->countdownLabel->text, "5");
    EXPECT_NE(FindObject(AdVideo::CLOSE_BUTTON_NAME), nullptr);
    scene->Frames(60 * 2);
    EXPECT_EQ(video->countdownLabel->text, "3");
    EXPECT_EQ(UsedHints(), 0) << "no reward before the end";

    scene->Frames(60 * 3 + 10);
    ExpectFirstHintPlaced();

    // Saved: the hints file gives the count back.
    PlayerDataControl* player = PlayerDataControl::Instance();
    player->HINTS_DATA.USED_HINTS_WATER.Set(LEVEL_INDEX, 0);
    player->LoadHintsData();
    EXPECT_EQ(UsedHints(), 1);

    const nlohmann::json ads = Ads();
    EXPECT_EQ(ads["platform"], "Android");
    EXPECT_EQ(ads["rewards"], 1);
    EXPECT_EQ(ads["shown"], 1);
    EXPECT_EQ(ads["loads"], 2);
    EXPECT_EQ(ads["state"], "loaded");
    EXPECT_EQ(ads["endedWithoutReward"], 0);
}

namespace {
enum class NoReward { CLOSED_EARLY, NO_VIDEO_LOADED };

class HintRoadWithoutReward : public HintRoad, public ::testing::WithParamInterface<NoReward> {};
}  // namespace

TEST_P(HintRoadWithoutReward, BoardIsGivenBackWithoutAHint) {
    const NoReward how = GetParam();
    if (how == NoReward::NO_VIDEO_LOADED)
        static_cast<LocalAdService*>(AdServices::Current())->SetFailLoads(true);
    Open();
    AskForVideo();
    if (how == NoReward::CLOSED_EARLY) {
        ASSERT_NE(FindFirst<AdVideo>(), nullptr);
        scene->Frames(60);
        ASSERT_TRUE(scene->Headless().Click(AdVideo::CLOSE_BUTTON_NAME));
    }
    scene->Frames(10);
    EXPECT_EQ(FindFirst<AdVideo>(), nullptr);
    EXPECT_EQ(UsedHints(), 0);
    EXPECT_EQ(scene->Area().MARBLE_ON_AREA, 0);
    EXPECT_EQ(scene->Popup().OpenPopup(), "");
    EXPECT_FALSE(scene->Input().IsDisable) << "the board must not stay frozen";
    const nlohmann::json ads = Ads();
    EXPECT_EQ(ads["rewards"], 0);
    EXPECT_EQ(ads["refusals"], 0);
    EXPECT_EQ(ads["endedWithoutReward"], 1);
    if (how == NoReward::CLOSED_EARLY) {
        EXPECT_EQ(ads["state"], "loaded") << "a fresh video after the close";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, HintRoadWithoutReward,
                         ::testing::Values(NoReward::CLOSED_EARLY, NoReward::NO_VIDEO_LOADED),
                         [](const auto& param) {
                             switch (param.param) {
                                 case NoReward::CLOSED_EARLY:
                                     return std::string("ClosedEarly");
                                 case NoReward::NO_VIDEO_LOADED:
                                     return std::string("NoVideoLoaded");
                             }
                             return std::string();
                         });

// A desktop run, with the stand-in service left out or installed on a platform that never asks it.
TEST_F(HintRoad, WhereNoVideoCanBeShownTheOfferSaysSoAndWatchIsOff) {
    for (const bool serviceInstalled : {true, false}) {
        SCOPED_TRACE(serviceInstalled ? "service on a desktop platform" : "no service");
        Platform::SetNameOverride("");
        if (!serviceInstalled) AdServices::Install(nullptr);
        Open();
        ASSERT_TRUE(scene->Headless().Click("PanelHUD.UseHint"));
        scene->Frames(2);
        ASSERT_EQ(scene->Popup().OpenPopup(), "hint");
        const nlohmann::json ui = Dump::Build()["ui"];
        const auto watch = std::find_if(
            ui.begin(), ui.end(), [](const auto& b) { return b["name"] == "PanelPopup.WatchAdsForHint"; });
        ASSERT_NE(watch, ui.end());
        EXPECT_EQ((*watch)["interactable"], false);
        EXPECT_NE(FindObject("Popup Hint No Video"), nullptr) << "the offer says no video can be shown";

        // Watch does nothing; Close leaves as before.
        ASSERT_TRUE(scene->Headless().Click("PanelPopup.WatchAdsForHint"));
        scene->Frames(2);
        EXPECT_EQ(scene->Popup().OpenPopup(), "hint");
        ASSERT_TRUE(scene->Headless().Click("PanelPopup.HideHintPopup"));
        scene->Frames(2);
        EXPECT_EQ(scene->Popup().OpenPopup(), "");
        EXPECT_FALSE(scene->Input().IsDisable);
        // A request made all the same is refused at once.
        scene->Popup().WatchAdsForHint();
        EXPECT_EQ(Ads()["refusals"], 1);
        EXPECT_EQ(Ads()["service"], serviceInstalled);
        EXPECT_EQ(UsedHints(), 0);
        EXPECT_FALSE(scene->Input().IsDisable);
        scene.reset();
    }
}

// The bulb offers a video only while two or more marbles are left for the player; otherwise it places
// the earned hints and opens nothing.
TEST_F(HintRoad, TheOfferOpensOnlyWithTwoOrMoreMarblesLeftToPlace) {
    const LevelCells twoMarbles(THREE_MARBLES.begin(), THREE_MARBLES.begin() + 4);
    struct Case {
        int marbles;
        int used;
        bool offer;
    };
    const Case cases[] = {{3, 0, true}, {3, 1, true}, {3, 2, false}, {2, 0, true}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.marbles) + " marbles, " + std::to_string(c.used) + " hints used");
        Open(c.marbles == 3 ? THREE_MARBLES : twoMarbles);
        for (int i = 0; i < c.used; ++i)
            PlayerDataControl::Instance()->AddHintCount(ElementTypes::WATER, LEVEL_INDEX);
        ASSERT_TRUE(scene->Headless().Click("PanelHUD.UseHint"));
        scene->Frames(2);
        EXPECT_EQ(scene->Popup().OpenPopup(), c.offer ? "hint" : "");
        EXPECT_EQ(scene->Area().MARBLE_ON_AREA, c.used) << "the earned hints are on the board";
        EXPECT_EQ(scene->Input().IsDisable, c.offer);
        scene.reset();
    }
}

TEST_F(HintRoad, AnalyticsSeesTheVideoAndTheHint) {
    Open();
    // The readiness check runs on a thread of its own: give it real time, a frame at a time.
    for (int i = 0; i < 400 && !PlayerDataControl::Instance()->IsInitialize; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        scene->Frames(1);
    }
    ASSERT_TRUE(PlayerDataControl::Instance()->IsInitialize);
    AskForVideo();
    scene->Frames(60 * 5 + 10);
    const nlohmann::json analytics = Dump::Build()["analytics"];
    EXPECT_EQ(analytics["IsInitialize"], true);
    EXPECT_EQ(analytics["lastEvents"], nlohmann::json::array({"c_rewarded_HINT", "c_use_hint_WATER_05"}));
    std::ifstream file(scene->Headless().DataDir() + "/analytics.log");
    int lines = 0;
    for (std::string line; std::getline(file, line);)
        ++lines;
    EXPECT_EQ(lines, 2);
}

namespace {
// A desktop launch: no ad service, the countdown stands in for the video.
class DesktopHintRoad : public HintRoad {
protected:
    void SetUp() override {
        MainThreadDispatcher::Clear();
        ConfigureServices(GameLaunch{});
        RegisterServiceDumpSections();
    }
    void TearDown() override {
        AdServices::InstallStandIn(nullptr);
        HintRoad::TearDown();
    }
    // Two marbles of the player's own, neither where the solution puts it.
    void PlaceTwo() {
        ASSERT_TRUE(scene->Place(ItemConstants::MARBLE_GREEN, {5, 9}));
        ASSERT_TRUE(scene->Place(ItemConstants::MARBLE_YELLOW, {5, 0}));
        ASSERT_EQ(scene->Area().MARBLE_ON_AREA, 2);
    }
    bool PlacementKept() const {
        return scene->Area().MARBLE_ON_AREA == 2 && scene->BoardMarble({5, 9}) && scene->BoardMarble({5, 0});
    }
};
}  // namespace

TEST_F(DesktopHintRoad, TheCountdownGrantsTheHintAndThePlacementStaysUntilThen) {
    Open();
    ASSERT_FALSE(IsPhonePlatform()) << Platform::Name();
    PlaceTwo();
    AskForVideo();
    EXPECT_EQ(FindObject("Popup Hint No Video"), nullptr);
    AdVideo* video = FindFirst<AdVideo>();
    ASSERT_NE(video, nullptr) << "the countdown plays";
    scene->Frames(60 * 3);
    EXPECT_EQ(UsedHints(), 0);
    EXPECT_TRUE(PlacementKept()) << "nothing is taken before the hint is granted";

    scene->Frames(60 * 2 + 10);
    ExpectFirstHintPlaced();
    const nlohmann::json ads = Ads();
    EXPECT_EQ(ads["service"], false);
    EXPECT_EQ(ads["standIn"], 1);
    EXPECT_EQ(ads["rewards"], 1);
    EXPECT_EQ(ads["refusals"], 0);

    // With that hint on the board the next offer rebuilds nothing; closed early, it changes nothing.
    ASSERT_TRUE(scene->Place(ItemConstants::MARBLE_GREEN, {5, 9}));
    AskForVideo();
    ASSERT_NE(FindFirst<AdVideo>(), nullptr);
    scene->Frames(30);
    ASSERT_TRUE(scene->Headless().Click(AdVideo::CLOSE_BUTTON_NAME));
    scene->Frames(10);
    EXPECT_EQ(UsedHints(), 1);
    EXPECT_EQ(scene->Area().MARBLE_ON_AREA, 2);
    EXPECT_NE(scene->BoardMarble({5, 9}), nullptr);
    EXPECT_EQ(scene->Popup().OpenPopup(), "");
    EXPECT_FALSE(scene->Input().IsDisable);
    EXPECT_EQ(Ads()["endedWithoutReward"], 1);

    // A rebuild in between (Restart) took the earned hint away: the bulb puts it back before the offer.
    ASSERT_TRUE(scene->Headless().Click("PanelHUD.Restart"));
    scene->Settle();
    ASSERT_EQ(scene->Area().MARBLE_ON_AREA, 0);
    ASSERT_TRUE(scene->Headless().Click("PanelHUD.UseHint"));
    scene->Frames(2);
    EXPECT_EQ(scene->Popup().OpenPopup(), "hint");
    EXPECT_NE(scene->BoardMarble({0, 2}), nullptr);
    EXPECT_EQ(scene->Area().MARBLE_ON_AREA, 1);
}
