// Building a board in the game screen: the model a level describes, the pieces' objects, the worm hole
// order, the first build's grow-in and pop-in, the rebuild shown at once, and the row's shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/Marble.h"
#include "board/MirrorMove.h"
#include "board/MirrorRotate.h"
#include "board/MirrorTerminate.h"
#include "board/MirrorTransparent.h"
#include "board/MirrorWormHole.h"
#include "board/Nest.h"
#include "flow/GameControl.h"
#include "rules/MirrorKinds.h"
#include "screens/PanelHUD.h"
#include "support/GameScene.h"

namespace {
using namespace ItemConstants;

struct Piece {
    BoardIndex cell;
    int stored;  // level value
    int value;   // expected cell code
    int pos;
};

// Every piece kind, both orientations of every mirror kind, an inner wall, all seven nests; and what the
// cell table allows without levels using it: orientations above 1 (the other diagonal), mirrors on the
// ring and on a corner.
const std::vector<Piece> PIECES = {
    {{4, 4}, 100, MIRROR_STATIC, 0},
    {{5, 5}, 101, MIRROR_STATIC, 1},
    {{3, 2}, 110, MIRROR_ROTATE, 0},
    {{6, 2}, 111, MIRROR_ROTATE, 1},
    {{3, 7}, 120, MIRROR_TERMINATE, 0},
    {{6, 7}, 121, MIRROR_TERMINATE, 1},
    {{4, 6}, 130, MIRROR_MOVE, 0},
    {{5, 3}, 131, MIRROR_MOVE, 1},
    {{2, 4}, 140, MIRROR_TRANSPARENT, 0},
    {{7, 5}, 141, MIRROR_TRANSPARENT, 1},
    {{9, 5}, 20, WALL, 0},
    {{5, 8}, 20, WALL, 0},
    {{7, 3}, 21, WORMHOLE, 0},
    {{2, 6}, 21, WORMHOLE, 0},
    {{2, 0}, 1, NEST_RED, 0},
    {{0, 2}, 2, NEST_YELLOW, 0},
    {{0, 7}, 3, NEST_GREEN, 0},
    {{9, 2}, 4, NEST_BLUE, 0},
    {{7, 9}, 5, NEST_TURQ, 0},
    {{9, 7}, 6, NEST_BROWN, 0},
    {{4, 9}, 7, NEST_PINK, 0},
    {{1, 1}, 137, MIRROR_MOVE, 7},
    {{0, 8}, 104, MIRROR_STATIC, 4},
    {{9, 9}, 121, MIRROR_TERMINATE, 1},
};
// Codes that build nothing, inside, on the ring and on a corner.
const LevelCells NOTHING = {
    {{3, 3}, 57}, {{6, 6}, MIRROR_STORED_END}, {{8, 9}, 99}, {{0, 0}, -3}, {{8, 8}, 8}};
// Solution marbles: their cells stay empty on the board.
const LevelCells MARBLES = {{{0, 5}, 411}, {{5, 0}, 422}, {{9, 4}, 443}, {{1, 9}, 474}, {{6, 0}, 415}};

LevelCells ShowcaseCells() {
    LevelCells cells = MARBLES;
    for (const Piece& p : PIECES)
        cells.push_back({p.cell, p.stored});
    cells.insert(cells.end(), NOTHING.begin(), NOTHING.end());
    return cells;
}

std::multiset<int> RowColours(const GameScene& scene) {
    std::multiset<int> colours;
    for (GameObject* o : scene.RowMarbles())
        colours.insert(o->GetComponent<Marble>()->MARBLE_INDEX);
    return colours;
}

// Every object of the level: pieces and marbles.
std::vector<GameObject*> LevelObjects(const GameScene& scene) {
    std::vector<GameObject*> objects;
    for (const Transform* t : scene.Area().GameItemsParent->transform.Children())
        objects.push_back(&t->Owner());
    return objects;
}

bool HasComponentOfKind(GameObject& o, int value) {
    switch (value) {
        case MIRROR_ROTATE:
            return o.GetComponent<MirrorRotate>() != nullptr;
        case MIRROR_TERMINATE:
            return o.GetComponent<MirrorTerminate>() != nullptr;
        case MIRROR_MOVE:
            return o.GetComponent<MirrorMove>() != nullptr;
        case MIRROR_TRANSPARENT:
            return o.GetComponent<MirrorTransparent>() != nullptr;
        case WORMHOLE:
            return o.GetComponent<MirrorWormHole>() != nullptr;
        default:
            return value < NEST_RED || value > NEST_PINK || o.GetComponent<Nest>() != nullptr;
    }
}
}  // namespace

TEST(AreaCreatorScene, BuildsExactlyTheModelTheLevelDescribes) {
    GameScene scene;
    ASSERT_TRUE(scene.UseLevel(ShowcaseCells()));
    scene.Game().CreateLevel(false);
    AreaControl& area = scene.Area();

    std::map<std::pair<int, int>, const Piece*> expected;
    for (const Piece& p : PIECES)
        expected[{p.cell.x, p.cell.y}] = &p;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const AreaItem& item = area.AREA_ITEMS[x][y];
            const auto it = expected.find({x, y});
            SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            if (it == expected.end()) {
                EXPECT_EQ(item.VALUE, EMPTY);
                EXPECT_EQ(item.POS, 0);
                EXPECT_FALSE(item.OBJECT);
                continue;
            }
            const Piece& p = *it->second;
            EXPECT_EQ(item.VALUE, p.value);
            EXPECT_EQ(item.POS, p.pos);
            ASSERT_TRUE(item.OBJECT);
            GameObject& o = *item.OBJECT;
            EXPECT_EQ(o.transform.Parent(), &area.GameItemsParent->transform);
            const Vec3 at = o.transform.Position(), centre = scene.CellCentre({x, y});
            EXPECT_NEAR(at.x, centre.x, 1e-5f);
            EXPECT_NEAR(at.y, centre.y, 1e-5f);
            EXPECT_FLOAT_EQ(o.transform.Rotation(), p.pos != 0 ? 90.0f : 0.0f);
            EXPECT_TRUE(HasComponentOfKind(o, p.value)) << o.name;
        }
    }

    EXPECT_EQ(area.TOTAL_MARBLE, 5);
    EXPECT_EQ(area.MARBLE_ON_AREA, 0);
    EXPECT_EQ(RowColours(scene), (std::multiset<int>{41, 41, 42, 44, 47}));
    for (int slot = 0; slot < 8; ++slot) {
        const AreaItem& item = area.MARBLE_AREA_ITEMS[slot];
        EXPECT_EQ(item.POS, -1) << "slot " << slot;
        if (slot >= 5) {
            EXPECT_EQ(item.VALUE, EMPTY) << "slot " << slot;
            EXPECT_FALSE(item.OBJECT) << "slot " << slot;
            continue;
        }
        ASSERT_TRUE(item.OBJECT) << "slot " << slot;
        const Marble* m = item.OBJECT->GetComponent<Marble>();
        EXPECT_EQ(item.VALUE, m->MARBLE_INDEX);
        EXPECT_EQ(m->TARGET_NEST_INDEX, m->MARBLE_INDEX - 40);
        EXPECT_FALSE(m->MarbleOnArea);
        EXPECT_EQ(item.OBJECT->transform.Position(), scene.SlotCentre(slot));
        EXPECT_EQ(item.OBJECT->tag, "Marble");
    }

    // Construction meets (2, 6) first: it lies on a higher layout row than (7, 3).
    ASSERT_EQ(area.WORM_HOLES.size(), 2u);
    EXPECT_EQ(area.GetWormHole(0).INDEX, (BoardIndex{2, 6}));
    EXPECT_EQ(area.GetWormHole(1).INDEX, (BoardIndex{7, 3}));
    for (int i = 0; i < 2; ++i) {
        const WormHole hole = area.GetWormHole(i);
        EXPECT_EQ(hole.POSITION, area.GetAreaObject(hole.INDEX.x, hole.INDEX.y)->transform.Position());
    }
}

TEST(AreaCreatorScene, RebuildShowsEverythingAtOnceAndEnablesInput) {
    GameScene scene;
    ASSERT_TRUE(scene.UseLevel(ShowcaseCells()));
    scene.Input().IsDisable = true;
    scene.Game().CreateLevel(false);
    EXPECT_FALSE(scene.Input().IsDisable) << "a rebuild hands input back as soon as it is built";
    for (int frame = 0; frame < 30; ++frame) {
        for (GameObject* o : LevelObjects(scene))
            ASSERT_EQ(o->transform.localScale, Vec3::One()) << o->name << " frame " << frame;
        scene.Frames(1);
    }
}

// The first build: every piece is set to zero after its (zero) delay and grows straight to 1; marble k
// (from 1) pops in 0.1 k s after the build, overshoots to 1.15 and settles at 1; input stays off until
// the last marble has settled.
TEST(AreaCreatorScene, FirstBuildGrowsPiecesAndPopsMarblesInOneAfterAnother) {
    GameScene scene;
    ASSERT_TRUE(scene.UseLevel(ShowcaseCells()));
    scene.Input().IsDisable = true;  // as after the popup that leads to a new level
    scene.Game().CreateLevel(true);

    const std::vector<GameObject*> row = scene.RowMarbles();
    ASSERT_EQ(row.size(), 5u);
    std::vector<GameObject*> pieces;
    for (GameObject* o : LevelObjects(scene))
        if (!o->GetComponent<Marble>()) pieces.push_back(o);
    for (GameObject* m : row)
        EXPECT_EQ(m->transform.localScale, Vec3{}) << "a marble waits invisible";

    std::vector<int> popFrame(row.size(), -1), settledFrame(row.size(), -1);
    std::vector<float> peak(row.size(), 0.0f);
    int piecesGrownFrame = -1, inputFrame = -1;
    float piecePeak = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        scene.Frames(1);
        for (size_t k = 0; k < row.size(); ++k) {
            const float s = row[k]->transform.localScale.x;
            peak[k] = std::max(peak[k], s);
            if (popFrame[k] < 0 && s > 0) popFrame[k] = frame;
            if (settledFrame[k] < 0 && peak[k] > 1.1f && s == 1.0f) settledFrame[k] = frame;
        }
        bool allGrown = true;
        for (GameObject* p : pieces) {
            piecePeak = std::max(piecePeak, p->transform.localScale.x);
            allGrown = allGrown && p->transform.localScale == Vec3::One();
        }
        if (frame == 1) {
            for (GameObject* p : pieces)
                EXPECT_LT(p->transform.localScale.x, 1.0f) << p->name << " grows from zero";
        }
        if (piecesGrownFrame < 0 && allGrown && frame > 1) piecesGrownFrame = frame;
        if (inputFrame < 0 && !scene.Input().IsDisable) inputFrame = frame;
    }

    EXPECT_FLOAT_EQ(piecePeak, 1.0f) << "pieces grow without overshoot";
    // sqrt(3) at 10 units/s: about 0.17 s, after the one frame of the zero delay.
    EXPECT_GE(piecesGrownFrame, 10);
    EXPECT_LE(piecesGrownFrame, 13);
    for (size_t k = 0; k < row.size(); ++k) {
        SCOPED_TRACE("marble " + std::to_string(k + 1));
        EXPECT_FLOAT_EQ(peak[k], 1.15f);
        EXPECT_EQ(row[k]->transform.localScale, Vec3::One());
        if (k > 0) {
            EXPECT_GE(popFrame[k] - popFrame[k - 1], 5);
            EXPECT_LE(popFrame[k] - popFrame[k - 1], 7);
        }
    }
    EXPECT_GE(popFrame[0], 6);
    EXPECT_LE(popFrame[0], 8);
    // The sequence sees the scale at 1 in the frame after it got there.
    EXPECT_GE(inputFrame, settledFrame.back()) << "input came back before the last marble settled";
    EXPECT_LE(inputFrame, settledFrame.back() + 1);
}

TEST(AreaCreatorScene, ShuffleKeepsEveryMarbleOnItsSlot) {
    GameScene scene;
    ASSERT_TRUE(scene.UseLevel(ShowcaseCells()));
    std::set<std::vector<int>> colourOrders;
    for (int build = 0; build < 12; ++build) {
        scene.Game().CreateLevel(false);
        const std::vector<GameObject*> row = scene.RowMarbles();
        ASSERT_EQ(row.size(), 5u);
        std::vector<int> colours;
        for (int slot = 0; slot < 5; ++slot) {
            const Marble* m = row[slot]->GetComponent<Marble>();
            EXPECT_EQ(m->MarbleAreaIndex, slot);
            EXPECT_EQ(scene.Area().MARBLE_AREA_ITEMS[slot].VALUE, m->MARBLE_INDEX);
            EXPECT_EQ(row[slot]->transform.Position(), scene.SlotCentre(slot));
            colours.push_back(m->MARBLE_INDEX);
        }
        colourOrders.insert(colours);
        scene.Frames(1);
    }
    EXPECT_GT(colourOrders.size(), 1u) << "twelve builds never changed the row's order";
}

// A grid without marbles is a level without marbles: its first build hands input back at once, as
// there is no pop-in to wait for, and Play stays off.
TEST(AreaCreatorScene, ALevelWithoutMarblesBuildsAndGivesInputBack) {
    GameScene scene;
    ASSERT_TRUE(scene.UseLevel({{{4, 4}, 100}, {{9, 4}, NEST_RED}}));
    InputControl::SetDisable(true);  // as the popups leading to a new level leave it
    scene.Build(true);
    EXPECT_EQ(scene.Area().TOTAL_MARBLE, 0);
    EXPECT_TRUE(scene.RowMarbles().empty());
    EXPECT_FALSE(scene.Input().IsDisable);
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());
    EXPECT_EQ(scene.Value({4, 4}), MIRROR_STATIC);
}
