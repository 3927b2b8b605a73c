// Placing marbles on the player's behalf on a rebuilt board: hints (the first N of the stored solution),
// the whole stored solution, and the played placement put back by Restart, each reproducing the launch
// order with the leftmost row marble of a colour.
#include <gtest/gtest.h>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/Marble.h"
#include "board/QueueControl.h"
#include "board/SolutionControl.h"
#include "flow/GameControl.h"
#include "screens/PanelHUD.h"
#include "support/GameScene.h"

namespace {
constexpr float LABEL_OFFSET = 0.576f;
constexpr int RED = 41, BLUE = 44;

// Stored solution {0: red (0, 4), 1: blue (9, 2), 2: red (5, 0)}, a solvable level: each runs straight
// across into its nest.
const LevelCells LEVEL = {{{0, 4}, 411}, {{9, 2}, 442}, {{5, 0}, 413}, {{9, 4}, 1}, {{0, 2}, 4}, {{5, 9}, 1}};

class SolutionScene : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.UseLevel(LEVEL)); }
    std::vector<int> RowColours() const {
        std::vector<int> colours;
        for (GameObject* o : scene.RowMarbles())
            colours.push_back(o->GetComponent<Marble>()->MARBLE_INDEX);
        return colours;
    }
    // Rebuilds (a restart's board) until the shuffle gives the wanted row.
    void RebuildWithRow(const std::vector<int>& row) {
        for (int i = 0; i < 200; ++i) {
            scene.Game().CreateLevel(false);
            if (RowColours() == row) return;
        }
        FAIL() << "the shuffle never gave the wanted row";
    }
    Vec3 LabelAt(int k) const {
        return scene.Queue().GetQueueObjects()[static_cast<size_t>(k)]->transform.Position();
    }
    GameObject* Queued(int k) const { return scene.Queue().GetMarbleList()[static_cast<size_t>(k)].Get(); }

    GameScene scene;
};
}  // namespace

TEST_F(SolutionScene, OneHintPlacesTheFirstRedAndTheRowClosesAtOnce) {
    RebuildWithRow({RED, BLUE, RED});
    const std::vector<GameObject*> row = scene.RowMarbles();
    scene.Solutions().SetHintMarbles(1);

    EXPECT_EQ(scene.BoardMarble({0, 4}), row[0]) << "the slot 0 red";
    EXPECT_EQ(row[0]->transform.Position(), scene.CellCentre({0, 4}));
    EXPECT_TRUE(Near(LabelAt(0), scene.CellCentre({0, 4}) + Vec3{-LABEL_OFFSET, 0, 0}));
    EXPECT_EQ(Queued(0), row[0]);
    // No slide: the others stand on their new slots in the same frame.
    for (int slot = 0; slot < 2; ++slot) {
        GameObject* o = row[static_cast<size_t>(slot + 1)];
        EXPECT_EQ(scene.Area().MARBLE_AREA_ITEMS[slot].OBJECT.Get(), o);
        EXPECT_EQ(o->GetComponent<Marble>()->MarbleAreaIndex, slot);
        EXPECT_TRUE(Near(o->transform.Position(), scene.SlotCentre(slot)));
    }
    EXPECT_FALSE(scene.Area().MARBLE_AREA_ITEMS[2].OBJECT);
    EXPECT_EQ(RowColours(), (std::vector<int>{BLUE, RED}));
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());
}

TEST_F(SolutionScene, TwoHintsAlsoPlaceTheBlueSecond) {
    RebuildWithRow({RED, BLUE, RED});
    const std::vector<GameObject*> row = scene.RowMarbles();
    scene.Solutions().SetHintMarbles(2);
    EXPECT_EQ(scene.BoardMarble({0, 4}), row[0]);
    EXPECT_EQ(scene.BoardMarble({9, 2}), row[1]);
    EXPECT_EQ(Queued(0), row[0]);
    EXPECT_EQ(Queued(1), row[1]);
    EXPECT_TRUE(Near(LabelAt(1), scene.CellCentre({9, 2}) + Vec3{LABEL_OFFSET, 0, 0}));
    ASSERT_EQ(scene.RowMarbles().size(), 1u);
    EXPECT_EQ(scene.RowMarbles()[0], row[2]);
    EXPECT_TRUE(Near(row[2]->transform.Position(), scene.SlotCentre(0)));
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 2);
    EXPECT_EQ(scene.Queue().CurrentQueueNumber, 3);
    // The player places the rest after them.
    ASSERT_TRUE(scene.Place(RED, {5, 0}));
    EXPECT_EQ(Queued(2), row[2]);
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
}

// Marbles of one colour are interchangeable: whatever the row, the leftmost red is the one placed.
TEST_F(SolutionScene, TheLeftmostMarbleOfAColourIsUsed) {
    for (const std::vector<int>& order :
         {std::vector<int>{BLUE, RED, RED}, std::vector<int>{RED, RED, BLUE}}) {
        RebuildWithRow(order);
        const std::vector<GameObject*> row = scene.RowMarbles();
        GameObject* firstRed = row[order[0] == RED ? 0 : 1];
        GameObject* secondRed = row[order[0] == RED ? 1 : 2];
        scene.Solutions().LoadSolution(CreateOriginalSolution(scene.CurrentLevel()));
        EXPECT_EQ(scene.BoardMarble({0, 4}), firstRed);
        EXPECT_EQ(scene.BoardMarble({5, 0}), secondRed);
    }
}

TEST_F(SolutionScene, TheWholeStoredSolutionEmptiesTheRowInLaunchOrder) {
    scene.Build(false);
    scene.Solutions().LoadSolution(CreateOriginalSolution(scene.CurrentLevel()));
    EXPECT_TRUE(scene.RowMarbles().empty());
    const BoardIndex cells[] = {{0, 4}, {9, 2}, {5, 0}};
    const Vec3 outside[] = {{-LABEL_OFFSET, 0, 0}, {LABEL_OFFSET, 0, 0}, {0, -LABEL_OFFSET, 0}};
    for (int k = 0; k < 3; ++k) {
        GameObject* m = scene.BoardMarble(cells[k]);
        ASSERT_NE(m, nullptr) << "key " << k;
        EXPECT_EQ(Queued(k), m);
        EXPECT_EQ(m->transform.Position(), scene.CellCentre(cells[k]));
        EXPECT_TRUE(Near(LabelAt(k), scene.CellCentre(cells[k]) + outside[k]));
    }
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 3);
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
    EXPECT_EQ(scene.Play().result, PlayResult::SOLVED);
}

TEST_F(SolutionScene, AnEmptyMapChangesNothing) {
    scene.Build(false);
    const std::vector<GameObject*> row = scene.RowMarbles();
    scene.Solutions().LoadSolution({});
    EXPECT_EQ(scene.RowMarbles(), row);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    EXPECT_EQ(scene.Queue().CurrentQueueNumber, 1);
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());
}

// The game controller's uses: showing the solution, a hint, and Restart after a run or before one.
TEST_F(SolutionScene, TheControllerRebuildsAndPlacesForSolutionHintAndRestart) {
    scene.Build(false);
    GameControl& game = scene.Game();

    game.ShowOriginalSolution();
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 3);
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
    EXPECT_FALSE(game.IsPlaying);

    game.SetUsedHints(2);
    scene.Settle();
    EXPECT_NE(scene.BoardMarble({0, 4}), nullptr);
    EXPECT_NE(scene.BoardMarble({9, 2}), nullptr);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 2);
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());

    // A failing placement of our own, played: Restart puts it back with Play lit.
    game.ResetGame();
    ASSERT_TRUE(scene.Place(BLUE, {0, 6}));
    ASSERT_TRUE(scene.Place(RED, {4, 9}));
    ASSERT_TRUE(scene.Place(RED, {9, 6}));
    const RunReport run = scene.Play();
    ASSERT_EQ(run.result, PlayResult::FAILED);
    EXPECT_EQ(run.popup, "fail");
    ASSERT_TRUE(game.IsPlaying);
    game.ResetGame();
    EXPECT_FALSE(game.IsPlaying);
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
    EXPECT_FALSE(scene.Input().IsDisable);
    const BoardIndex played[] = {{0, 6}, {4, 9}, {9, 6}};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Queued(k), scene.BoardMarble(played[k])) << "key " << k;
    EXPECT_EQ(scene.Value({0, 6}), BLUE);

    // Restart before any run: the starting position, Play out.
    game.ResetGame();
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    EXPECT_EQ(scene.RowMarbles().size(), 3u);
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());
}
