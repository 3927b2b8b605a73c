// The Stone level played to its end through the game screen: the creation sequence clears the board,
// its animation calls the three sounds and Complete once, and the element popup follows.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include "board/AreaControl.h"
#include "board/LevelLoader.h"
#include "content/GameScene.h"
#include "core/Enums.h"

#include "engine/Animator.h"
#include "engine/Dump.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "flow/GameControl.h"
#include "flow/StoneCreator.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelPopup.h"
#include "support/HeadlessRuntime.h"

TEST(StoneCreationScene, CompletingTheStoneLevelPlaysTheCreationAndOpensTheElementPopup) {
    HeadlessRuntime h;
    SetGameSceneOptions({true, ElementTypes::STONE, 1});
    h.runtime().RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
    h.runtime().LoadScene(SceneIndex::GAME);
    h.Frames(2);
    GameControl* game = GameControl::Find();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->GetStoneCreator(), nullptr) << "the Stone level's first build makes the creation object";
    PlayerDataControl::Instance()->SetElementStatus(ElementTypes::STONE, ElementStatus::OPEN);
    h.Frames(120);
    game->ShowOriginalSolution();
    game->StartPlay();
    StoneCreator* stone = game->GetStoneCreator();
    Animator* anim = stone->GetComponent<Animator>();
    // Keyframes of the animation for the eye: orbs gathering, the discharge, the stone.
    for (const auto& [at, name] :
         {std::pair{1.0f, "stone-orbs.png"}, {2.0f, "stone-discharge.png"}, {3.6f, "stone-stone.png"}}) {
        ASSERT_TRUE(
            h.RunUntil([&] { return anim->CurrentState() == "Create" && anim->StateTime() >= at; }, 60 * 60));
        h.Screenshot(TestOutputPath(name));
    }
    ASSERT_TRUE(h.RunUntil([&] { return PanelPopup::Instance()->OpenPopup() == "create"; }, 60 * 60));
    EXPECT_EQ(stone->CompleteCalls(), 1);
    // The dump gives the popup's title as the player reads it, not its markup.
    using nlohmann::json;
    const json dump = Dump::Build();
    const json& labels = dump["labels"];
    const auto title = std::find_if(labels.begin(), labels.end(),
                                    [](const json& l) { return l["name"] == "Popup Create Name"; });
    ASSERT_NE(title, labels.end());
    EXPECT_EQ((*title)["text"], "KORVATH'S STONE");
    int stoneSounds = 0;
    for (const auto& s : h.runtime().Audio().History())
        stoneSounds += s.clip.rfind("stone_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(stoneSounds, 3);
    EXPECT_EQ(PlayerDataControl::Instance()->GetElementStatus(ElementTypes::STONE), ElementStatus::COMPLETED);
    EXPECT_EQ(PlayerDataControl::Instance()->GetElementStatus(ElementTypes::FUN), ElementStatus::OPEN);
    // The board pieces faded and went; the level container is empty.
    AreaControl* area = FindFirst<AreaControl>();
    ASSERT_TRUE(area->GameItemsParent);
    EXPECT_EQ(area->GameItemsParent->transform.ChildCount(), 0);
    h.Screenshot(TestOutputPath("stone-popup.png"));
}
