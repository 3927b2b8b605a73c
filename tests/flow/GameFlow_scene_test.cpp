// Whole levels on the game screen, driven through the HUD and popup buttons and the scripted pointer:
// the entry gate, completion and its progress, failure and the skip rules, restart, hints, element creation.
#include <gtest/gtest.h>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "board/Marble.h"
#include "content/GameScene.h"
#include "engine/Runtime.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/GameControl.h"
#include "flow/PieceCardControl.h"
#include "flow/TutorialControl.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "rules/LevelDesign.h"
#include "savefile/SaveFileCodec.h"
#include "screens/PanelGameInfo.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "screens/PanelRateUs.h"
#include "screens/PopupFail.h"
#include "support/HeadlessRuntime.h"

namespace {
// The game screen entered as a menu would: SelectedElement/Level set and the level loaded first.
struct GameScreen {
    HeadlessRuntime h;
    explicit GameScreen(ElementTypes e, int level, const std::function<void()>& beforeEntry = {}) {
        SetGameSceneOptions({});
        h.runtime().RegisterScene(0, "Start", [] {});
        h.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
        h.runtime().RegisterScene(SceneIndex::MENU_SELECT_ELEMENT, "Select", [] {});
        for (int m = SceneIndex::MENU_LEVEL_EARTH; m <= SceneIndex::MENU_LEVEL_FIRE; ++m)
            h.runtime().RegisterScene(m, "Menu", [] {});
        // Storage first, as the splash would make it.
        h.runtime().RegisterScene(100, "Storage",
                                  [] { CreateObject("QEN.SaveLoad")->AddComponent<QEN::SaveLoad>(); });
        h.runtime().LoadScene(100);
        PieceCardControl::RecordAllShown();  // these levels are played, not introduced
        if (beforeEntry) beforeEntry();
        PlayerDataControl::Instance()->SelectedElement = e;
        PlayerDataControl::Instance()->SelectedLevel = level;
        EXPECT_TRUE(LevelLoader::Instance()->LoadLevel(e, level));
        h.runtime().LoadScene(SceneIndex::GAME);
        h.Frames(90);  // the board pops in
    }
    GameControl& Game() { return *GameControl::Find(); }
    AreaControl& Area() { return *FindFirst<AreaControl>(); }
    std::string Popup() { return PanelPopup::Instance()->OpenPopup(); }
    bool RunToOutcome() {
        return h.RunUntil([&] { return !Popup().empty(); }, 60 * 90);
    }
    // Drags the leftmost row marble of a colour onto a cell.
    void Place(int colour, int x, int y) {
        for (int s = 0; s < 8; ++s)
            if (GameObject* o = Area().MARBLE_AREA_ITEMS[s].OBJECT.Get();
                o && o->GetComponent<Marble>()->MARBLE_INDEX == colour) {
                h.DragWorld(o->transform.Position(), Area().CellPosition(x, y));
                h.Frames(20);
                return;
            }
        ADD_FAILURE() << "no marble " << colour << " in the row";
    }
};

PlayerDataControl& Player() {
    return *PlayerDataControl::Instance();
}
}  // namespace

TEST(GameFlowScene, SolvingALevelRecordsItAndUnlocksTheNext) {
    GameScreen g(ElementTypes::WATER, 0, [] {
        DefaultDataControl::Instance()->IsTutorialShowed = true;
        Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
    });
    // Lays out the level's stored solution, so the run that follows is expected to end in
    // completion without any scripted drags.
    g.Game().ShowOriginalSolution();
    ASSERT_TRUE(g.h.Click("PanelHUD.Play"));
    ASSERT_TRUE(g.RunToOutcome());
    EXPECT_EQ(g.Popup(), "complete");
    // The saved file, not just the memory, holds the change.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileSystem::ReadFile(QEN::SaveLoad::PathOf("/plyr"), &bytes, nullptr));
    auto saved = QEN::DeserializePlayerData(bytes, nullptr);
    // Fatal, since the next checks dereference the result.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LEVEL_STATUSES_WATER[0], LevelStatus::COMPLETED);
    // Completing level 0 does two things in one save: it closes that level and moves CURRENT on to
    // level 1.
    EXPECT_EQ(saved->LEVEL_STATUSES_WATER[1], LevelStatus::CURRENT);
    ASSERT_TRUE(g.h.Click("PanelPopup.NextLevel"));
    EXPECT_EQ(Player().SelectedLevel, 1);
}

TEST(GameFlowScene, FailingOpensTheFailPopupWithTheSkipRulesAndRestartRestoresThePlacement) {
    GameScreen g(ElementTypes::EARTH, 0, [] { DefaultDataControl::Instance()->IsTutorialShowed = true; });
    g.Place(ItemConstants::MARBLE_BLUE, 0, 3);  // runs straight across into the empty ring cell (9, 3)
    ASSERT_TRUE(PanelHUD::Instance()->IsButtonPlayEnable());
    // A real run has to come before the popup's Restart: the placement that Restart brings back is
    // the one that was played.
    ASSERT_TRUE(g.h.Click("PanelHUD.Play"));
    ASSERT_TRUE(g.RunToOutcome());
    EXPECT_EQ(g.Popup(), "fail");
    auto* fail = PanelPopup::Instance()->popupFail->GetComponent<PopupFail>();
    EXPECT_FALSE(fail->buttonSkip->interactable) << "no skips on the first three Earth levels";
    // The caption index tells the cases apart: 3 here, where skipping is not allowed at all,
    // against 1 and 0 in the next test, where it depends on the skips left.
    EXPECT_EQ(fail->SkipCaptionIndex(), 3);
    ASSERT_TRUE(g.h.Click("PanelPopup.Restart"));
    EXPECT_EQ(g.Popup(), "");
    // The marble is still where it was dragged, so Play is enabled again and the player can adjust
    // the failed attempt instead of starting over.
    EXPECT_EQ(g.Area().GetAreaValue(0, 3), ItemConstants::MARBLE_BLUE);
    EXPECT_TRUE(PanelHUD::Instance()->IsButtonPlayEnable());
    // Restart before any run: the starting position, Play disabled.
    ASSERT_TRUE(g.h.Click("PanelHUD.Restart"));
    EXPECT_EQ(g.Area().GetAreaValue(0, 3), ItemConstants::EMPTY);
    EXPECT_FALSE(PanelHUD::Instance()->IsButtonPlayEnable());
}

// Needs no run: SetButtonSkip is called directly on the popup, which works out the button and its
// caption from the stored level statuses. With levels 5 and 6 skipped, one of three skips is left
// and the caption index is 1; with level 7 skipped as well, none is left and it is 0.
TEST(GameFlowScene, SkipIsOfferedUntilThreeSkipsAreSpent) {
    GameScreen g(ElementTypes::WATER, 0, [] {
        Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
        Player().SetLevelStatus(ElementTypes::WATER, 5, LevelStatus::SKIPPED);
        Player().SetLevelStatus(ElementTypes::WATER, 6, LevelStatus::SKIPPED);
    });
    auto* fail = PanelPopup::Instance()->popupFail->GetComponent<PopupFail>();
    fail->SetButtonSkip(ElementTypes::WATER);
    EXPECT_TRUE(fail->buttonSkip->interactable);
    EXPECT_EQ(fail->SkipCaptionIndex(), 1);
    Player().SetLevelStatus(ElementTypes::WATER, 7, LevelStatus::SKIPPED);
    // The status change alone is not relied on to refresh the button, so the rule is evaluated
    // again here.
    fail->SetButtonSkip(ElementTypes::WATER);
    EXPECT_FALSE(fail->buttonSkip->interactable);
    EXPECT_EQ(fail->SkipCaptionIndex(), 0);
}

TEST(GameFlowScene, HintPlacesTheFirstSolutionMarblesAndOpensTheOffer) {
    GameScreen g(ElementTypes::EARTH, 2, [] { DefaultDataControl::Instance()->IsTutorialShowed = true; });
    Player().AddHintCount(ElementTypes::EARTH, 2);
    Player().AddHintCount(ElementTypes::EARTH, 2);
    g.Game().SetUsedHints(2);
    const SolutionMap& solution = LevelLoader::Instance()->GetOriginalSolution();
    // The hints take the solution's entries in key order, so two used hints must put entries 0 and
    // 1 on their cells. A missing key makes at() throw and fails the test.
    for (int k = 0; k < 2; ++k) {
        const Solution& s = solution.at(k);
        EXPECT_EQ(g.Area().GetAreaValue(static_cast<int>(s.AreaIndex.x), static_cast<int>(s.AreaIndex.y)),
                  s.marbleIndex);
    }
    // Exactly the two hinted marbles lie on the board. The others are still to be placed, which is
    // why Play stays disabled.
    EXPECT_EQ(g.Area().MARBLE_ON_AREA, 2);
    EXPECT_FALSE(PanelHUD::Instance()->IsButtonPlayEnable());
}

TEST(GameFlowScene, CompletingTheLastOpenLevelCreatesTheElementOnce) {
    GameScreen g(ElementTypes::WATER, 0, [] {
        Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
        // Levels 1 to 19 are preset as completed, leaving level 0 as the last open one of twenty.
        // Solving it therefore finishes the whole element.
        for (int i = 1; i < 20; ++i)
            Player().SetLevelStatus(ElementTypes::WATER, i, LevelStatus::COMPLETED);
    });
    g.Game().ShowOriginalSolution();
    g.Game().StartPlay();
    ASSERT_TRUE(g.RunToOutcome());
    EXPECT_EQ(g.Popup(), "create");
    EXPECT_EQ(Player().GetElementStatus(ElementTypes::WATER), ElementStatus::COMPLETED);
    // Finishing Water also opens the next element, Air, as part of the same outcome.
    EXPECT_EQ(Player().GetElementStatus(ElementTypes::AIR), ElementStatus::OPEN);
    // A replay of the same level is a plain completion.
    PanelPopup::Instance()->Restart();
    g.Game().ShowOriginalSolution();
    g.Game().StartPlay();
    // This works only because Restart closed the "create" popup; were it still open, the wait
    // would end at once and the old name would be read.
    ASSERT_TRUE(g.RunToOutcome());
    EXPECT_EQ(g.Popup(), "complete");
}

// The level tool holds the first Earth levels' solutions to the cells the markers stand on.
TEST(GameFlowScene, MarkersStandOnTheCellsTheLevelToolExpects) {
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        GameScreen g(ElementTypes::EARTH, level);
        GameObject* parent = FindFirst<TutorialControl>()->markerParent.Get();
        ASSERT_NE(parent, nullptr);
        std::vector<std::pair<int, int>> marked;
        for (const Transform* marker : parent->transform.Children()) {
            const Vec3 at = marker->Position();
            for (int x = 0; x < AreaConstants::WIDTH; ++x)
                for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
                    const Vec3 c = g.Area().CellPosition(x, y);
                    if (std::abs(c.x - at.x) < AreaConstants::PIXEL / 2 &&
                        std::abs(c.y - at.y) < AreaConstants::PIXEL / 2)
                        marked.emplace_back(x, y);
                }
        }
        std::vector<std::pair<int, int>> expected;
        for (const MarkerCell& m : TutorialMarkerCells(level))
            expected.emplace_back(m.cell.x, m.cell.y);
        std::sort(marked.begin(), marked.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(marked, expected);
    }
}

TEST(GameFlowScene, EntryGateOrder) {
    {  // Earth 0 on a first start: the marker and the tutorial, the board empty until OK.
        GameScreen g(ElementTypes::EARTH, 0);
        EXPECT_TRUE(g.Game().IsMarkerCreated());
        EXPECT_TRUE(g.Game().IsTutorialCreated());
        EXPECT_EQ(g.Area().TOTAL_MARBLE, 0);
        auto* tutorial = FindFirst<TutorialControl>();
        ASSERT_TRUE(g.h.RunUntil([&] { return tutorial->buttonTutorialOk->ActiveSelf(); }, 60 * 10));
        ASSERT_TRUE(g.h.Click("TutorialControl.TutorialEnd"));
        g.h.Frames(60);
        EXPECT_EQ(g.Area().TOTAL_MARBLE, 1);
        EXPECT_FALSE(tutorial->RunPending()) << "no demonstration comes back over the built board";
        g.h.Frames(300);
        EXPECT_EQ(tutorial->CurrentRun(), nullptr);
    }
    // Behind a gate panel stands the level it gates, its caption and board, out of reach until it closes.
    auto expectGatedLevel = [](GameScreen& g, const std::string& caption) {
        EXPECT_EQ(PanelHUD::Instance()->LabelLevelNumber->text, caption);
        EXPECT_EQ(g.Area().TOTAL_MARBLE,
                  static_cast<int>(LevelLoader::Instance()->GetOriginalSolution().size()));
        EXPECT_TRUE(InputControl::Instance()->IsDisable);
    };
    {  // Earth 3 before the information panel was seen: the panel first, no markers.
        GameScreen g(ElementTypes::EARTH, 3, [] { DefaultDataControl::Instance()->IsTutorialShowed = true; });
        EXPECT_TRUE(PanelGameInfo::Instance()->IsShown());
        EXPECT_FALSE(g.Game().IsMarkerCreated());
        expectGatedLevel(g, "LEVEL 04");
        ASSERT_TRUE(g.h.Click("PanelGameInfo.HidePanelInfo"));
        EXPECT_TRUE(DefaultDataControl::Instance()->IsPanelInfoShowed);
        EXPECT_GT(g.Area().TOTAL_MARBLE, 0);
        g.h.Frames(90);
        EXPECT_FALSE(InputControl::Instance()->IsDisable);
    }
    {  // The same panel reached by Next from Earth 2: nothing of Earth 2 stays behind it.
        GameScreen g(ElementTypes::EARTH, 2, [] { DefaultDataControl::Instance()->IsTutorialShowed = true; });
        g.Game().ShowOriginalSolution();
        ASSERT_TRUE(g.h.Click("PanelHUD.Play"));
        ASSERT_TRUE(g.RunToOutcome());
        ASSERT_TRUE(g.h.Click("PanelPopup.NextLevel"));
        g.h.Frames(30);
        EXPECT_TRUE(PanelGameInfo::Instance()->IsShown());
        expectGatedLevel(g, "LEVEL 04");
        g.h.Screenshot(TestOutputPath("gate-info-after-next.png"));
    }
    {  // The tenth level of the element the rate request names: the request first.
        GameScreen g(ElementTypes::EARTH, 9, [] { DefaultDataControl::Instance()->IsTutorialShowed = true; });
        EXPECT_TRUE(PanelRateUs::Instance()->IsShown());
        expectGatedLevel(g, "LEVEL 10");
        ASSERT_TRUE(g.h.Click("PanelRateUs.HidePanelRateUs 2"));
        EXPECT_EQ(DefaultDataControl::Instance()->RateShowElement, ElementTypes::WATER);
        EXPECT_GT(g.Area().TOTAL_MARBLE, 0);
    }
}

// Only the level that completes every other one of its element creates it: a SKIPPED level counts as
// not completed, and so does every other status; a replay creates nothing.
TEST(GameFlowScene, AnElementIsCreatedOnlyWhenEveryOtherLevelIsCompleted) {
    GameScreen g(ElementTypes::WATER, 0,
                 [] { Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED); });
    struct Case {
        const char* name;
        int level;  // the one being solved
        int other;  // another level given `otherStatus`; -1 for none
        LevelStatus otherStatus;
        bool created;
    };
    const Case cases[] = {
        {"one skipped", 19, 7, LevelStatus::SKIPPED, false},
        {"one current", 19, 7, LevelStatus::CURRENT, false},
        {"one locked", 19, 0, LevelStatus::LOCKED, false},
        {"a replay of a completed level", 7, -1, LevelStatus::COMPLETED, false},
        {"all others completed", 19, -1, LevelStatus::COMPLETED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 20; ++i)
            Player().SetLevelStatus(ElementTypes::WATER, i,
                                    i == 19 ? LevelStatus::CURRENT : LevelStatus::COMPLETED);
        if (c.other >= 0) Player().SetLevelStatus(ElementTypes::WATER, c.other, c.otherStatus);
        EXPECT_EQ(g.Game().IsElementCreate(ElementTypes::WATER, c.level), c.created);
        EXPECT_EQ(Player().GetElementStatus(ElementTypes::WATER) == ElementStatus::COMPLETED, c.created);
    }
}

// Eighteen levels completed, one skipped: solving the last one open gives the plain complete popup.
TEST(GameFlowScene, SolvingTheLastLevelWithOneSkippedIsAPlainCompletion) {
    GameScreen g(ElementTypes::WATER, 0, [] {
        Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
        for (int i = 1; i < 20; ++i)
            Player().SetLevelStatus(ElementTypes::WATER, i,
                                    i == 12 ? LevelStatus::SKIPPED : LevelStatus::COMPLETED);
    });
    g.Game().ShowOriginalSolution();
    g.Game().StartPlay();
    ASSERT_TRUE(g.RunToOutcome());
    EXPECT_EQ(g.Popup(), "complete");
    EXPECT_EQ(Player().GetElementStatus(ElementTypes::WATER), ElementStatus::OPEN);
    EXPECT_EQ(Player().GetElementStatus(ElementTypes::AIR), ElementStatus::LOCKED);
}

// Skip is offered only on a main-element level that is neither completed nor skipped, past the first
// three Earth levels, while the element has skips left.
TEST(GameFlowScene, SkipIsNeverOfferedOnASolvedOrSkippedLevel) {
    GameScreen g(ElementTypes::WATER, 0,
                 [] { Player().SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED); });
    auto* fail = PanelPopup::Instance()->popupFail->GetComponent<PopupFail>();
    struct Case {
        ElementTypes element;
        int level;
        LevelStatus status;
        bool offered;
    };
    const Case cases[] = {
        {ElementTypes::WATER, 5, LevelStatus::CURRENT, true},
        {ElementTypes::WATER, 5, LevelStatus::COMPLETED, false},
        {ElementTypes::WATER, 5, LevelStatus::SKIPPED, false},
        {ElementTypes::WATER, 5, LevelStatus::LOCKED, true},
        {ElementTypes::EARTH, 3, LevelStatus::CURRENT, true},
        {ElementTypes::EARTH, 3, LevelStatus::COMPLETED, false},
        {ElementTypes::EARTH, 2, LevelStatus::CURRENT, false},
        {ElementTypes::FIRE, 19, LevelStatus::COMPLETED, false},
        {ElementTypes::STONE, 1, LevelStatus::CURRENT, false},
        {ElementTypes::FUN, 1, LevelStatus::CURRENT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ElementName(c.element)) + "/" + std::to_string(c.level) + " status " +
                     std::to_string(static_cast<int>(c.status)));
        Player().SelectedElement = c.element;
        Player().SelectedLevel = c.level;
        Player().SetLevelStatus(c.element, c.level, c.status);
        fail->SetButtonSkip(c.element);
        EXPECT_EQ(fail->buttonSkip->interactable, c.offered);
    }
}
