// Arranging marbles with the pointer in the game screen: which drops the board takes and which it
// refuses, the fly-back, the row closing its gap, the queue number labels, the Play button, input
// switched off, and how a held marble is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/Marble.h"
#include "board/MarbleDragDrop.h"
#include "board/QueueControl.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

namespace {
using AreaConstants::PIXEL;
constexpr float LABEL_OFFSET = 0.576f;

// Five marbles of five colours; a nest at (9, 4) and a wall at (5, 9) stand on the ring.
const LevelCells FIVE = {{{0, 1}, 411}, {{0, 2}, 422}, {{0, 3}, 433}, {{0, 4}, 444},
                         {{0, 5}, 455}, {{9, 4}, 1},   {{9, 5}, 2},   {{9, 6}, 3},
                         {{9, 7}, 4},   {{9, 8}, 5},   {{5, 9}, 20}};
// All eight row slots filled.
const LevelCells EIGHT = {{{0, 1}, 411}, {{0, 2}, 412}, {{0, 3}, 423}, {{0, 4}, 434}, {{0, 5}, 445},
                          {{0, 6}, 456}, {{0, 7}, 467}, {{0, 8}, 478}, {{9, 1}, 1},   {{9, 2}, 2},
                          {{9, 3}, 3},   {{9, 4}, 4},   {{9, 5}, 5},   {{9, 6}, 6},   {{9, 7}, 7}};

class DragScene : public ::testing::Test {
protected:
    void Open(const LevelCells& cells) {
        ASSERT_TRUE(scene.UseLevel(cells));
        scene.Build(false);
    }
    GameObject* Label(int k) const { return scene.Queue().GetQueueObjects()[static_cast<size_t>(k)].Get(); }
    std::string LabelText(int k) const { return Label(k)->GetComponent<TextRenderer>()->text; }
    Vec3 LabelAt(int k) const { return Label(k)->transform.Position(); }
    const Marble& M(GameObject* o) const { return *o->GetComponent<Marble>(); }
    // The left edge of column 0 and the bottom edge of row 0.
    float BoardLeft() const { return scene.Area().AreaBottomLeft().x - 0.5f * PIXEL; }
    float BoardBottom() const { return scene.Area().AreaBottomLeft().y - 0.5f * PIXEL; }

    GameScene scene;
};

struct RefusedDrop {
    const char* name;
    // Where the marble of slot 0 is released, from the scene.
    Vec3 (*target)(const GameScene&, float left, float bottom);
};
void PrintTo(const RefusedDrop& d, std::ostream* os) {
    *os << d.name;
}

class RefusedDrops : public DragScene, public ::testing::WithParamInterface<RefusedDrop> {};
}  // namespace

TEST_P(RefusedDrops, FlyBackToTheRowSlotAtNormalScaleAndChangeNothing) {
    Open(FIVE);
    ASSERT_TRUE(scene.Place(44, {0, 6}));  // an edge cell taken by another marble
    GameObject* marble = scene.RowMarbles()[0];
    const Vec3 rest = scene.SlotCentre(0);
    const Vec3 target = GetParam().target(scene, BoardLeft(), BoardBottom());
    scene.ClearSounds();

    scene.Drag(marble, target);
    EXPECT_EQ(marble->transform.localScale, Vec3::One()) << "normal scale at once";
    EXPECT_EQ(marble->GetComponent<SpriteRenderer>()->sortingLayerName, "Marbles")
        << "drawing layer back at once";
    EXPECT_EQ(scene.Sounds("drop_marble"), 1);
    // 50 units per second towards the rest position.
    const float distance = Distance(marble->transform.Position(), rest);
    const int framesNeeded = static_cast<int>(std::ceil(distance / (50.0f / 60.0f)));
    int frames = 0;
    while (!(marble->transform.Position() == rest) && frames < 100) {
        const Vec3 before = marble->transform.Position();
        scene.Frames(1);
        EXPECT_LE(Distance(before, marble->transform.Position()), 50.0f / 60.0f + 1e-4f);
        ++frames;
    }
    EXPECT_EQ(marble->transform.Position(), rest);
    EXPECT_NEAR(frames, framesNeeded, 1);

    const Marble& m = M(marble);
    EXPECT_FALSE(m.MarbleOnArea);
    EXPECT_EQ(m.MarbleAreaIndex, 0);
    EXPECT_EQ(scene.Area().MARBLE_AREA_ITEMS[0].OBJECT.Get(), marble);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 1);
    EXPECT_EQ(scene.Queue().CurrentQueueNumber, 2);
    EXPECT_EQ(LabelAt(1), QueueControl::PARK_POSITION);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedDrops,
    ::testing::Values(RefusedDrop{"CornerBottomLeft",
                                  [](const GameScene& s, float, float) {
                                      return s.CellCentre({0, 0});
                                  }},
                      RefusedDrop{"CornerTopRight",
                                  [](const GameScene& s, float, float) {
                                      return s.CellCentre({9, 9});
                                  }},
                      RefusedDrop{"InnerCell",
                                  [](const GameScene& s, float, float) {
                                      return s.CellCentre({3, 4});
                                  }},
                      RefusedDrop{"Nest",
                                  [](const GameScene& s, float, float) {
                                      return s.CellCentre({9, 4});
                                  }},
                      RefusedDrop{"Wall",
                                  [](const GameScene& s, float, float) {
                                      return s.CellCentre({5, 9});
                                  }},
                      RefusedDrop{"OtherMarble",
                                  [](const GameScene& s, float, float) {
                                      return s.CellCentre({0, 6});
                                  }},
                      RefusedDrop{"LeftOfTheBoard",
                                  [](const GameScene& s, float left, float) {
                                      return Vec3{left - 0.05f, s.CellCentre({0, 3}).y, 0};
                                  }},
                      RefusedDrop{"BelowTheBoard",
                                  [](const GameScene& s, float, float bottom) {
                                      return Vec3{s.CellCentre({3, 0}).x, bottom - 0.05f, 0};
                                  }},
                      RefusedDrop{"OnTheRow",
                                  [](const GameScene& s, float, float) { return s.SlotCentre(5); }}),
    [](const ::testing::TestParamInfo<RefusedDrop>& p) { return std::string(p.param.name); });

TEST_F(DragScene, ABoardMarbleReleasedOnItsOwnOrAnInnerCellFliesBackToItsCell) {
    Open(FIVE);
    ASSERT_TRUE(scene.Place(41, {0, 7}));
    GameObject* marble = scene.BoardMarble({0, 7});
    for (const BoardIndex target : {BoardIndex{0, 7}, BoardIndex{4, 4}}) {
        scene.Drag(marble, scene.CellCentre(target) + Vec3{0.1f, 0.1f, 0});
        scene.Settle();
        EXPECT_EQ(marble->transform.Position(), scene.CellCentre({0, 7}))
            << "after a release on " << target.x << "," << target.y;
        EXPECT_EQ(scene.BoardMarble({0, 7}), marble);
        EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 1);
        EXPECT_TRUE(Near(LabelAt(0), scene.CellCentre({0, 7}) + Vec3{-LABEL_OFFSET, 0, 0}));
    }
}

TEST_F(DragScene, AcceptedDropsSnapToTheCellCentreAtNormalScale) {
    Open(FIVE);
    const BoardIndex cells[] = {{0, 1}, {5, 0}, {9, 2}, {4, 9}};
    int queued = 0;
    for (const BoardIndex cell : cells) {
        GameObject* marble = scene.RowMarbles()[0];
        const int colour = M(marble).MARBLE_INDEX;
        // Anywhere inside the cell's square counts.
        scene.Drag(marble, scene.CellCentre(cell) + Vec3{0.2f, -0.2f, 0});
        const Vec3 centre = scene.CellCentre(cell);
        EXPECT_EQ(marble->transform.Position(), centre);
        EXPECT_EQ(marble->transform.localScale, Vec3::One());
        EXPECT_EQ(marble->GetComponent<MarbleDragDrop>()->CurrentPosition, centre);
        EXPECT_TRUE(M(marble).MarbleOnArea);
        EXPECT_EQ(M(marble).AreaIndex, cell);
        EXPECT_EQ(scene.Value(cell), colour);
        EXPECT_EQ(scene.BoardMarble(cell), marble);
        EXPECT_EQ(scene.Queue().GetMarbleList()[static_cast<size_t>(queued)].Get(), marble);
        ++queued;
        scene.Settle();
        EXPECT_EQ(marble->transform.Position(), centre) << "nothing moves it afterwards";
    }
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 4);
}

// The left edge of column 0 belongs to the board; a hair further left does not.
TEST_F(DragScene, TheBoardsLeftEdgeIsInclusive) {
    Open(FIVE);
    GameObject* marble = scene.RowMarbles()[0];
    const float y = scene.CellCentre({0, 3}).y;
    marble->transform.SetPosition({std::nextafter(BoardLeft(), -10.0f), y, 0});
    EXPECT_FALSE(scene.Area().DropMarble(marble));
    marble->transform.SetPosition({BoardLeft(), y, 0});
    EXPECT_TRUE(scene.Area().DropMarble(marble));
    EXPECT_EQ(scene.BoardMarble({0, 3}), marble);
}

TEST_F(DragScene, PlacingARowMarbleClosesTheGapWithFiveAndWithEightMarbles) {
    struct Case {
        const LevelCells* level;
        int taken;
        int count;
    };
    for (const Case c : {Case{&FIVE, 1, 5}, Case{&EIGHT, 3, 8}}) {
        SCOPED_TRACE(std::to_string(c.count) + " marbles");
        Open(*c.level);
        const std::vector<GameObject*> before = scene.RowMarbles();
        ASSERT_EQ(static_cast<int>(before.size()), c.count);
        scene.Drag(before[static_cast<size_t>(c.taken)], scene.CellCentre({4, 0}));
        AreaControl& area = scene.Area();
        for (int slot = 0; slot < c.count - 1; ++slot) {
            GameObject* expected = before[static_cast<size_t>(slot < c.taken ? slot : slot + 1)];
            EXPECT_EQ(area.MARBLE_AREA_ITEMS[slot].OBJECT.Get(), expected) << "slot " << slot;
            EXPECT_EQ(area.MARBLE_AREA_ITEMS[slot].VALUE, M(expected).MARBLE_INDEX);
            EXPECT_EQ(M(expected).MarbleAreaIndex, slot);
        }
        EXPECT_EQ(area.MARBLE_AREA_ITEMS[c.count - 1].VALUE, 0);
        EXPECT_FALSE(area.MARBLE_AREA_ITEMS[c.count - 1].OBJECT);
        // The model moved at once; the marbles slide over the next frames (one slot in 0.12 s).
        GameObject* slid = before[static_cast<size_t>(c.taken + 1)];
        scene.Frames(3);
        EXPECT_LT(slid->transform.Position().x, scene.SlotCentre(c.taken + 1).x);
        EXPECT_GT(slid->transform.Position().x, scene.SlotCentre(c.taken).x);
        scene.Settle();
        for (int slot = 0; slot < c.count - 1; ++slot) {
            GameObject* o = area.MARBLE_AREA_ITEMS[slot].OBJECT.Get();
            EXPECT_TRUE(Near(o->transform.Position(), scene.SlotCentre(slot))) << "slot " << slot;
            EXPECT_EQ(o->GetComponent<MarbleDragDrop>()->CurrentPosition, o->transform.Position())
                << "slot " << slot;
        }
    }
}

TEST_F(DragScene, QueueNumbersFollowPlacingMovingAndTakingBack) {
    Open(FIVE);
    GameObject* a = scene.RowMarbles()[0];
    scene.Drag(a, scene.CellCentre({0, 3}));
    scene.Settle();
    GameObject* b = scene.RowMarbles()[0];
    scene.Drag(b, scene.CellCentre({5, 9}));
    scene.Settle();
    ASSERT_EQ(scene.Value({5, 9}), 20) << "the wall refuses";
    scene.Drag(b, scene.CellCentre({6, 9}));
    scene.Settle();
    GameObject* c = scene.RowMarbles()[0];
    scene.Drag(c, scene.CellCentre({9, 3}));
    scene.Settle();
    ASSERT_TRUE(M(a).MarbleOnArea && M(b).MarbleOnArea && M(c).MarbleOnArea);

    // Each label stands 0.576 outside the board next to its marble.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(LabelText(k), std::to_string(k + 1));
    EXPECT_TRUE(Near(LabelAt(0), scene.CellCentre({0, 3}) + Vec3{-LABEL_OFFSET, 0, 0}));
    EXPECT_TRUE(Near(LabelAt(1), scene.CellCentre({6, 9}) + Vec3{0, LABEL_OFFSET, 0}));
    EXPECT_TRUE(Near(LabelAt(2), scene.CellCentre({9, 3}) + Vec3{LABEL_OFFSET, 0, 0}));
    const SolutionMap played = scene.Queue().GetPlayerSolution();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played.at(1).marbleIndex, M(b).MARBLE_INDEX);
    EXPECT_EQ(played.at(1).AreaIndex.x, 6.0f);
    EXPECT_EQ(played.at(1).AreaIndex.y, 9.0f);

    // Taking B back: it goes to the first free slot, "2" moves to C, "3" is parked.
    const Vec3 cLabel = LabelAt(2);
    scene.Drag(b, scene.SlotCentre(7) + Vec3{0.3f, 0.1f, 0});
    EXPECT_EQ(M(b).MarbleAreaIndex, 2);
    EXPECT_FALSE(M(b).MarbleOnArea);
    EXPECT_EQ(M(b).AreaIndex, (BoardIndex{0, 0}));
    EXPECT_EQ(scene.Value({6, 9}), 0);
    EXPECT_FALSE(scene.Area().GetAreaObject(6, 9));
    EXPECT_EQ(scene.Area().MARBLE_AREA_ITEMS[2].OBJECT.Get(), b);
    EXPECT_EQ(LabelAt(1), cLabel);
    EXPECT_EQ(LabelAt(2), QueueControl::PARK_POSITION);
    EXPECT_EQ(scene.Queue().GetMarbleList()[0].Get(), a);
    EXPECT_EQ(scene.Queue().GetMarbleList()[1].Get(), c);
    EXPECT_FALSE(scene.Queue().GetMarbleList()[2]);
    scene.Settle();
    EXPECT_EQ(b->transform.Position(), scene.SlotCentre(2));
    EXPECT_EQ(b->transform.localScale, Vec3::One());

    // Moving A along the ring keeps its number; the label goes below it.
    scene.Drag(a, scene.CellCentre({4, 0}));
    EXPECT_EQ(M(a).AreaIndex, (BoardIndex{4, 0}));
    EXPECT_EQ(scene.Value({0, 3}), 0);
    EXPECT_TRUE(Near(LabelAt(0), scene.CellCentre({4, 0}) + Vec3{0, -LABEL_OFFSET, 0}));
    EXPECT_EQ(scene.Queue().GetMarbleList()[0].Get(), a);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 2);

    // The next marble placed is number 3.
    GameObject* d = scene.RowMarbles()[0];
    scene.Drag(d, scene.CellCentre({2, 9}));
    EXPECT_EQ(scene.Queue().GetMarbleList()[2].Get(), d);
    EXPECT_TRUE(Near(LabelAt(2), scene.CellCentre({2, 9}) + Vec3{0, LABEL_OFFSET, 0}));
}

TEST_F(DragScene, TakingBackOfEightRenumbersTheLaterOnes) {
    Open(EIGHT);
    std::vector<GameObject*> placed;
    for (int i = 0; i < 8; ++i) {
        placed.push_back(scene.RowMarbles()[0]);
        scene.Drag(placed.back(), scene.CellCentre({i + 1, 0}));
        scene.Settle();
    }
    scene.Drag(placed[3], scene.SlotCentre(0));
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(scene.Queue().GetMarbleList()[static_cast<size_t>(k)].Get(),
                  placed[static_cast<size_t>(k < 3 ? k : k + 1)]);
        const int x = (k < 3 ? k : k + 1) + 1;
        EXPECT_TRUE(Near(LabelAt(k), scene.CellCentre({x, 0}) + Vec3{0, -LABEL_OFFSET, 0}))
            << "label " << k + 1;
    }
    EXPECT_FALSE(scene.Queue().GetMarbleList()[7]);
    EXPECT_EQ(LabelAt(7), QueueControl::PARK_POSITION);
    EXPECT_EQ(scene.Queue().CurrentQueueNumber, 8);
}

TEST_F(DragScene, PlayLightsUpWithTheLastMarbleAndGoesOutWhenOneIsTakenBack) {
    Open(FIVE);
    const BoardIndex cells[] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(scene.Hud().IsButtonPlayEnable()) << "with " << i << " placed";
        scene.Drag(scene.RowMarbles()[0], scene.CellCentre(cells[i]));
        scene.Settle();
    }
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
    // Moving a marble along the ring keeps it lit.
    scene.Drag(scene.BoardMarble({0, 5}), scene.CellCentre({0, 6}));
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
    scene.Drag(scene.BoardMarble({0, 2}), scene.SlotCentre(3));
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 4);
    scene.Settle();
    scene.Drag(scene.RowMarbles()[0], scene.CellCentre({0, 2}));
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
}

TEST_F(DragScene, APressWhileInputIsDisabledDoesNothing) {
    Open(FIVE);
    GameObject* marble = scene.RowMarbles()[0];
    scene.Input().IsDisable = true;
    scene.ClearSounds();
    scene.Drag(marble, scene.CellCentre({0, 3}));
    scene.Frames(10);
    EXPECT_EQ(marble->transform.Position(), scene.SlotCentre(0));
    EXPECT_EQ(marble->transform.localScale, Vec3::One());
    EXPECT_FALSE(M(marble).MarbleOnArea);
    EXPECT_FALSE(scene.Input().IsDragging());
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    EXPECT_EQ(scene.Sounds("select_marble") + scene.Sounds("drop_marble"), 0);
}

TEST_F(DragScene, APressBesideTheMarblesStartsNothing) {
    Open(FIVE);
    scene.ClearSounds();
    for (const Vec3 at : {scene.CellCentre({9, 4}), scene.CellCentre({4, 4}), scene.SlotCentre(6)}) {
        scene.Headless().DragWorld(at, scene.CellCentre({0, 3}), 2);
        EXPECT_FALSE(scene.Input().IsDragging());
    }
    EXPECT_EQ(scene.Sounds("select_marble") + scene.Sounds("drop_marble"), 0);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    EXPECT_EQ(scene.Value({0, 3}), 0);
}

TEST_F(DragScene, AHeldMarbleIsDrawnEnlargedOnUiFrontAndFollowsThePointer) {
    Open(FIVE);
    GameObject* marble = scene.RowMarbles()[0];
    auto* sprite = marble->GetComponent<SpriteRenderer>();
    const std::string layer = sprite->sortingLayerName;
    const int order = sprite->sortingOrder;
    scene.ClearSounds();
    scene.Headless().PressWorld(marble->transform.Position());
    EXPECT_TRUE(scene.Input().IsDragging());
    EXPECT_EQ(scene.Sounds("select_marble"), 1);
    const Vec3 held = scene.CellCentre({3, 3});
    scene.Headless().MoveWorld(held);
    EXPECT_EQ(sprite->sortingLayerName, "UI Front");
    EXPECT_EQ(sprite->sortingOrder, 10);
    EXPECT_EQ(marble->transform.localScale, (Vec3{1.2f, 1.2f, 1.2f}));
    EXPECT_NEAR(marble->transform.Position().x, held.x, 1e-3f);
    EXPECT_NEAR(marble->transform.Position().y, held.y, 1e-3f);
    EXPECT_EQ(marble->transform.Position().z, 0.0f);
    scene.Headless().ReleaseWorld(scene.CellCentre({0, 3}));
    EXPECT_EQ(sprite->sortingLayerName, layer);
    EXPECT_EQ(sprite->sortingOrder, order);
    EXPECT_EQ(scene.Sounds("drop_marble"), 1);
}

// A marble can be grabbed while it still slides to close a gap, or while it glides back to the row; the
// drop then decides where it rests, and a refused one flies back to the slot the row gave it.
TEST_F(DragScene, AMarbleGrabbedWhileItSlidesOrGlidesBackRestsWhereItIsDropped) {
    Open(FIVE);
    scene.Drag(scene.RowMarbles()[0], scene.CellCentre({0, 1}));
    GameObject* sliding = scene.RowMarbles()[0];
    ASSERT_FALSE(Near(sliding->transform.Position(), scene.SlotCentre(0))) << "still sliding";
    scene.Headless().DragWorld(sliding->transform.Position(), scene.CellCentre({0, 2}), 1);
    scene.Settle();
    EXPECT_EQ(scene.BoardMarble({0, 2}), sliding);
    EXPECT_EQ(sliding->transform.Position(), scene.CellCentre({0, 2}));
    EXPECT_EQ(sliding->GetComponent<MarbleDragDrop>()->CurrentPosition, scene.CellCentre({0, 2}));

    // Refused mid-slide: back to the slot it slides to, not the one it left.
    scene.Drag(scene.RowMarbles()[0], scene.CellCentre({0, 3}));
    sliding = scene.RowMarbles()[0];
    scene.Headless().DragWorld(sliding->transform.Position(), scene.CellCentre({4, 4}), 1);
    scene.Settle();
    EXPECT_EQ(M(sliding).MarbleAreaIndex, 0);
    EXPECT_TRUE(Near(sliding->transform.Position(), scene.SlotCentre(0)));

    // Taken back to the row and caught on its way there, then put on the board again.
    GameObject* returning = scene.BoardMarble({0, 2});
    scene.Drag(returning, scene.SlotCentre(4));
    ASSERT_FALSE(M(returning).MarbleOnArea);
    const int slot = M(returning).MarbleAreaIndex;
    ASSERT_FALSE(Near(returning->transform.Position(), scene.SlotCentre(slot))) << "still gliding";
    scene.Headless().DragWorld(returning->transform.Position(), scene.CellCentre({9, 2}), 1);
    scene.Settle();
    EXPECT_EQ(scene.BoardMarble({9, 2}), returning);
    EXPECT_EQ(returning->transform.Position(), scene.CellCentre({9, 2}));
}

// Faults that left a marble stranded: judged at the wrong place, parked between two slots, or still
// following the pointer after its drag should have ended.

// The release frame decides: a flick that reaches its cell only in that frame lands there, a release
// just across a cell edge lands in the cell released on, and one outside the window flies back even
// though the frame before held the marble over a free cell.
TEST_F(DragScene, ADropIsJudgedWhereThePointerIsReleased) {
    const float nearEdge = 0.5f * PIXEL - 0.02f;
    struct Case {
        const char* name;
        std::vector<Vec3> moves;  // pointer positions after the press, one frame each
        bool releaseOutsideWindow;
        Vec3 release;
        bool placed;
        BoardIndex cell;
    };
    Open(FIVE);
    const Case cases[] = {
        {"flick", {}, false, scene.CellCentre({0, 3}), true, {0, 3}},
        {"across an edge",
         {scene.CellCentre({0, 3}) + Vec3{0, nearEdge, 0}},
         false,
         scene.CellCentre({0, 4}) - Vec3{0, nearEdge, 0},
         true,
         {0, 4}},
        {"outside the window", {scene.CellCentre({0, 3})}, true, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(FIVE);
        GameObject* marble = scene.RowMarbles()[0];
        scene.Headless().PressWorld(marble->transform.Position());
        for (const Vec3 at : c.moves)
            scene.Headless().MoveWorld(at);
        if (c.releaseOutsideWindow)
            scene.Headless().Release({-40, 300});
        else
            scene.Headless().ReleaseWorld(c.release);
        scene.Settle();
        if (c.placed) {
            EXPECT_EQ(scene.BoardMarble(c.cell), marble);
            EXPECT_EQ(marble->transform.Position(), scene.CellCentre(c.cell));
        } else {
            EXPECT_FALSE(M(marble).MarbleOnArea);
            EXPECT_EQ(marble->transform.Position(), scene.SlotCentre(0));
        }
        EXPECT_EQ(scene.Area().MARBLE_ON_AREA, c.placed ? 1 : 0);
    }
}

// A marble still on its way to the row (taken back from the board, or flying back from a refused drop)
// when a marble left of it is placed moves up with the row and comes to rest on its new slot.
TEST_F(DragScene, AMarbleOnItsWayToTheRowEndsOnItsSlotWhenTheRowClosesUp) {
    struct Case {
        const char* name;
        bool fromBoard;  // else a refused drop of the row's slot 3 marble
    };
    for (const Case c : {Case{"taken back from the board", true}, Case{"refused drop", false}}) {
        SCOPED_TRACE(c.name);
        Open(FIVE);
        GameObject* moving = c.fromBoard ? scene.RowMarbles()[4] : scene.RowMarbles()[3];
        // Slowed down, so that the row surely closes up while the marble is on its way.
        moving->GetComponent<MarbleMovement>()->returnSpeed = 5;
        moving->GetComponent<MarbleDragDrop>()->returnSpeed = 5;
        if (c.fromBoard) {
            scene.Drag(moving, scene.CellCentre({5, 0}));
            scene.Settle();
            scene.Drag(moving, scene.SlotCentre(6));
        } else {
            scene.Drag(moving, scene.CellCentre({4, 4}));
        }
        const int slot = M(moving).MarbleAreaIndex;
        ASSERT_FALSE(M(moving).MarbleOnArea);
        GameObject* first = scene.RowMarbles()[0];
        scene.Headless().DragWorld(first->transform.Position(), scene.CellCentre({0, 3}), 1);
        ASSERT_TRUE(M(first).MarbleOnArea);
        ASSERT_FALSE(Near(moving->transform.Position(), scene.SlotCentre(slot), 0.2f))
            << "the marble arrived before the row closed up";
        scene.Settle();
        EXPECT_EQ(M(moving).MarbleAreaIndex, slot - 1);
        EXPECT_EQ(scene.Area().MARBLE_AREA_ITEMS[slot - 1].OBJECT.Get(), moving);
        EXPECT_TRUE(Near(moving->transform.Position(), scene.SlotCentre(slot - 1)));
        EXPECT_EQ(moving->GetComponent<MarbleDragDrop>()->CurrentPosition, moving->transform.Position());
    }
}

// A second press during a drag (a second finger, a mouse press whose release was lost) picks up
// nothing: the held marble stays the only one under the pointer, and the release drops it.
TEST_F(DragScene, ASecondPressWhileDraggingIsIgnored) {
    Open(FIVE);
    GameObject* held = scene.RowMarbles()[0];
    GameObject* other = scene.RowMarbles()[1];
    scene.Headless().PressWorld(held->transform.Position());
    scene.Headless().MoveWorld(scene.CellCentre({3, 3}));
    scene.ClearSounds();
    scene.Headless().PressWorld(other->transform.Position());
    EXPECT_EQ(scene.Sounds("select_marble"), 0);
    EXPECT_FALSE(other->GetComponent<MarbleDragDrop>()->isDrag);
    EXPECT_EQ(scene.Input().Dragged(), held->GetComponent<MarbleDragDrop>());
    scene.Headless().MoveWorld(scene.CellCentre({0, 3}));
    EXPECT_EQ(other->transform.Position(), scene.SlotCentre(1));
    EXPECT_EQ(other->transform.localScale, Vec3::One());
    scene.Headless().ReleaseWorld(scene.CellCentre({0, 3}));
    scene.Settle();
    EXPECT_EQ(scene.BoardMarble({0, 3}), held);
    scene.Headless().MoveWorld(scene.CellCentre({9, 2}));
    EXPECT_EQ(held->transform.Position(), scene.CellCentre({0, 3}));
    EXPECT_EQ(other->transform.Position(), scene.SlotCentre(0));
    EXPECT_FALSE(scene.Input().IsDragging());
}

// A button pressed while a marble is held (the release of the press that picked it up was lost) calls
// the drag off: the marble is back on its rest position and follows the pointer no longer, whether
// the button starts the run, rebuilds the board, opens the hint offer over it or leaves the screen.
class ButtonWhileHeld : public DragScene, public ::testing::WithParamInterface<std::string> {};

TEST_P(ButtonWhileHeld, CallsTheDragOff) {
    PlayerDataControl::Instance()->SelectedLevel = 5;  // a level with the hint button
    Open(FIVE);
    for (const BoardIndex cell : {BoardIndex{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}})
        scene.Drag(scene.RowMarbles()[0], scene.CellCentre(cell));
    scene.Settle();
    ASSERT_TRUE(scene.Hud().IsButtonPlayEnable());
    GameObject* held = scene.BoardMarble({0, 1});  // the first to be launched
    scene.Headless().PressWorld(held->transform.Position());
    scene.Headless().MoveWorld(scene.CellCentre({3, 6}));
    ASSERT_TRUE(scene.Input().IsDragging());

    if (GetParam() == "PanelHUD.Play") {
        ASSERT_TRUE(scene.PressPlay());
        EXPECT_FALSE(held->GetComponent<MarbleDragDrop>()->isDrag);
        EXPECT_EQ(held->transform.Position(), scene.CellCentre({0, 1}));
        const RunReport run = scene.RunToEnd();
        EXPECT_TRUE(run.decided);
        ASSERT_FALSE(run.marbles.empty());
        EXPECT_EQ(run.marbles[0].start, (BoardIndex{0, 1}));
        ASSERT_GE(run.marbles[0].path.size(), 2u);
        EXPECT_EQ(run.marbles[0].path[1], (BoardIndex{1, 1})) << "it ran from its cell";
    } else if (GetParam() == "PanelHUD.UseHint") {
        // The offer opens over the board as it stands: nothing is taken away before a hint is granted.
        ASSERT_TRUE(scene.Headless().Click(GetParam()));
        EXPECT_FALSE(scene.Input().IsDragging());
        EXPECT_FALSE(held->GetComponent<MarbleDragDrop>()->isDrag);
        EXPECT_EQ(scene.Popup().OpenPopup(), "hint");
        EXPECT_EQ(scene.BoardMarble({0, 1}), held);
        EXPECT_TRUE(Near(held->transform.Position(), scene.CellCentre({0, 1})));
        EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 5);
    } else if (GetParam() == "PanelHUD.BackToLevelElement") {
        // The screen fades out with the board as it stands; the click's release drops the marble.
        ASSERT_TRUE(scene.Headless().Click(GetParam()));
        EXPECT_FALSE(scene.Input().IsDragging());
        EXPECT_FALSE(held->GetComponent<MarbleDragDrop>()->isDrag);
        EXPECT_EQ(scene.BoardMarble({0, 1}), held);
    } else {
        ASSERT_TRUE(scene.Headless().Click(GetParam()));
        EXPECT_FALSE(scene.Input().IsDragging());
        // The board was rebuilt: every marble of the new one rests in the row, and the model agrees.
        scene.Headless().MoveWorld(scene.CellCentre({9, 2}));
        scene.Settle();
        const std::vector<GameObject*> row = scene.RowMarbles();
        ASSERT_EQ(row.size(), 5u);
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_TRUE(Near(row[static_cast<size_t>(slot)]->transform.Position(), scene.SlotCentre(slot)));
        EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonWhileHeld,
                         ::testing::Values("PanelHUD.Play", "PanelHUD.Restart", "PanelHUD.UseHint",
                                           "PanelHUD.BackToLevelElement"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param.substr(9); });

// A press called off (the window lost focus, the app went to the background) drops nothing: the marble
// held over a free cell goes back to its slot, and the release that may come later does nothing.
TEST_F(DragScene, APressCalledOffPutsTheHeldMarbleBack) {
    Open(FIVE);
    GameObject* marble = scene.RowMarbles()[0];
    scene.Headless().PressWorld(marble->transform.Position());
    scene.Headless().MoveWorld(scene.CellCentre({0, 3}));
    scene.ClearSounds();
    scene.Headless().CancelPointer();
    EXPECT_FALSE(scene.Input().IsDragging());
    EXPECT_EQ(marble->transform.Position(), scene.SlotCentre(0));
    EXPECT_EQ(marble->transform.localScale, Vec3::One());
    EXPECT_EQ(marble->GetComponent<SpriteRenderer>()->sortingLayerName, "Marbles");
    scene.Headless().MoveWorld(scene.CellCentre({0, 4}));
    scene.Headless().ReleaseWorld(scene.CellCentre({0, 4}));
    EXPECT_EQ(marble->transform.Position(), scene.SlotCentre(0));
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    EXPECT_EQ(scene.Sounds("drop_marble"), 0);
}
