// Playing the board with keys: how a held marble is carried round the ring, that putting it down and
// taking it back are the placement rules' own moves, the focus over placed marbles, mixing keys with the
// pointer, and the keys of the HUD and the popups.
#include <gtest/gtest.h>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/KeyboardControl.h"
#include "board/Marble.h"
#include "board/QueueControl.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "flow/GameControl.h"
#include "screens/KeyboardButtons.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

namespace {
using Kind = KeyboardControl::Focus::Kind;

// One red marble; a wall at (3, 9) and the red nest at (0, 8) stand in its way round the ring.
const LevelCells ONE = {{{0, 1}, 411}, {{3, 9}, 20}, {{0, 8}, 1}};
// A red and a blue marble, solved by launching each straight across into its nest.
const LevelCells TWO = {{{0, 4}, 411}, {{9, 4}, 1}, {{0, 5}, 442}, {{9, 5}, 4}};

class KeyScene : public ::testing::Test {
protected:
    void Open(const LevelCells& cells) {
        ASSERT_TRUE(scene.UseLevel(cells));
        scene.Build(false);
    }
    void Key(const std::string& name) { scene.Headless().Key(name); }
    KeyboardControl& Keys() const { return *FindFirst<KeyboardControl>(); }
    KeyboardControl::Focus Focus() const { return Keys().CurrentFocus(); }
    BoardIndex FocusCell() const {
        EXPECT_EQ(Focus().kind, Kind::CELL);
        return Focus().cell;
    }
    int SlotOf(int colour) const {
        for (int s = 0; s < AreaConstants::MARBLE_AREA_LENGHT; ++s)
            if (scene.Area().MARBLE_AREA_ITEMS[static_cast<size_t>(s)].VALUE == colour) return s;
        return -1;
    }
    // Number key of the row slot holding `colour`, clockwise round the ring to `cell`, Enter.
    void PlaceByKeys(int colour, BoardIndex cell) {
        Key(std::to_string(SlotOf(colour) + 1));
        for (int i = 0; i < 40 && FocusCell() != cell; ++i) {
            const BoardIndex f = FocusCell();
            Key(f.y == AreaConstants::HEIGHT - 1  ? "Right"
                : f.x == AreaConstants::WIDTH - 1 ? "Down"
                : f.y == 0                        ? "Left"
                                                  : "Up");
        }
        ASSERT_EQ(FocusCell(), cell);
        Key("Return");
        scene.Settle();
    }

    bool RunToPopup() {
        return scene.Headless().RunUntil([this] { return !scene.Popup().OpenPopup().empty(); });
    }

    GameScene scene;
};

struct RingStep {
    const char* key;
    BoardIndex cell;
};
}  // namespace

TEST_F(KeyScene, ArrowsCarryAHeldMarbleFromFreeLaunchCellToFreeLaunchCell) {
    Open(ONE);
    Key("1");
    EXPECT_EQ(Keys().HeldColour(), ItemConstants::MARBLE_RED);
    EXPECT_EQ(FocusCell(), (BoardIndex{1, 9})) << "the free cell nearest the row slot comes first";
    const RingStep steps[] = {
        {"Right", {2, 9}}, {"Right", {4, 9}},                    // over the wall
        {"Left", {2, 9}},  {"Left", {1, 9}},  {"Left", {0, 7}},  // round the corner, past the nest
        {"Right", {9, 7}},                                       // pointing into the board: straight across
        {"Right", {9, 7}},                                       // pointing out of it: nothing
        {"Down", {9, 6}},  {"Up", {9, 7}},    {"Up", {9, 8}},
        {"Up", {8, 9}},    {"Down", {8, 0}},  {"Left", {7, 0}},  // along the bottom row, Left runs clockwise
    };
    for (const RingStep& s : steps) {
        Key(s.key);
        EXPECT_EQ(FocusCell(), s.cell) << "after " << s.key;
    }
    // The marble is drawn where the focus is, held as the pointer holds it; the model has not moved.
    GameObject* red = scene.RowMarble(ItemConstants::MARBLE_RED);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(Near(red->transform.Position(), scene.CellCentre({7, 0})));
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    Key("Backspace");
    EXPECT_EQ(Keys().HeldColour(), 0);
    EXPECT_TRUE(Near(red->transform.Position(), scene.SlotCentre(0)));
    EXPECT_EQ(Focus().kind, Kind::ROW);
}

TEST_F(KeyScene, EnterAndBackspaceAreThePlacementRulesOwnMoves) {
    Open(TWO);
    PlaceByKeys(ItemConstants::MARBLE_RED, {1, 9});
    EXPECT_EQ(scene.Value({1, 9}), ItemConstants::MARBLE_RED);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 1);
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());
    EXPECT_EQ(FocusCell(), (BoardIndex{1, 9})) << "the focus stays on the marble just put down";
    PlaceByKeys(ItemConstants::MARBLE_BLUE, {2, 9});
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());

    // With nothing held the arrows walk the placed marbles only.
    Key("Left");
    EXPECT_EQ(FocusCell(), (BoardIndex{1, 9}));
    Key("Left");
    EXPECT_EQ(FocusCell(), (BoardIndex{2, 9})) << "round the ring to the only other placed marble";

    // Picked up again and put down where it stood: the rules refuse, the marble flies back, nothing moves.
    Key("Return");
    EXPECT_EQ(Keys().HeldColour(), ItemConstants::MARBLE_BLUE);
    Key("Return");
    scene.Settle();
    EXPECT_EQ(scene.Value({2, 9}), ItemConstants::MARBLE_BLUE);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 2);
    ASSERT_NE(scene.BoardMarble({2, 9}), nullptr);
    EXPECT_TRUE(Near(scene.BoardMarble({2, 9})->transform.Position(), scene.CellCentre({2, 9})));

    // Moved along the ring, it keeps its launch number.
    Key("Return");
    Key("Right");
    Key("Return");
    scene.Settle();
    EXPECT_EQ(scene.Value({3, 9}), ItemConstants::MARBLE_BLUE);
    EXPECT_EQ(scene.Value({2, 9}), ItemConstants::EMPTY);

    // Backspace on the focused red takes it back: the blue moves up to launch first, Play goes dark.
    Key("Left");
    ASSERT_EQ(FocusCell(), (BoardIndex{1, 9}));
    Key("Backspace");
    scene.Settle();
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 1);
    EXPECT_FALSE(scene.Hud().IsButtonPlayEnable());
    EXPECT_EQ(SlotOf(ItemConstants::MARBLE_RED), 0);
    const auto& queue = scene.Queue().GetMarbleList();
    ASSERT_TRUE(queue[0]);
    EXPECT_EQ(queue[0]->GetComponent<Marble>()->MARBLE_INDEX, ItemConstants::MARBLE_BLUE);
    EXPECT_EQ(Focus().kind, Kind::ROW);
    EXPECT_EQ(Focus().slot, 0);
    // Enter on the focused row slot picks that marble up.
    Key("Return");
    EXPECT_EQ(Keys().HeldColour(), ItemConstants::MARBLE_RED);
}

TEST_F(KeyScene, TabWalksTheRowAndSwitchesTheHeldMarbleKeepingItsCell) {
    Open(TWO);
    Key("Tab");
    EXPECT_EQ(Focus().kind, Kind::ROW);
    EXPECT_EQ(Focus().slot, 0);
    Key("Tab");
    EXPECT_EQ(Focus().slot, 1);
    Key("Tab");
    EXPECT_EQ(Focus().slot, 0) << "round to the start";
    Key("1");
    const int first = Keys().HeldColour();
    Key("Right");
    const BoardIndex cell = FocusCell();
    Key("Tab");
    EXPECT_NE(Keys().HeldColour(), first);
    EXPECT_EQ(FocusCell(), cell);
    EXPECT_TRUE(Near(scene.RowMarble(first)->transform.Position(), scene.SlotCentre(0)))
        << "the marble let go is back in its slot";
}

TEST_F(KeyScene, PointerAndKeysMix) {
    Open(TWO);
    Key("1");
    GameObject* keyHeld = scene.RowMarbles()[0];
    GameObject* other = scene.RowMarbles()[1];
    // A press on another marble: the key-held one goes back to its slot, the pointer takes the other.
    scene.Headless().PressWorld(other->transform.Position());
    EXPECT_EQ(Keys().HeldColour(), 0);
    EXPECT_TRUE(Near(keyHeld->transform.Position(), scene.SlotCentre(0)));
    EXPECT_TRUE(scene.Input().IsDragging());
    // While the pointer drags, keys do nothing.
    Key("1");
    Key("Return");
    EXPECT_EQ(Keys().HeldColour(), 0);
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    scene.Headless().MoveWorld(scene.CellCentre({0, 6}));
    scene.Headless().ReleaseWorld(scene.CellCentre({0, 6}));
    scene.Settle();
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 1);
    // ...and the keys go on from there: the dragged marble is focusable like any placed one.
    Key("Up");
    EXPECT_EQ(FocusCell(), (BoardIndex{0, 6}));
}

TEST_F(KeyScene, HudAndPopupKeysPressTheirButtons) {
    Open(TWO);
    Key("Space");
    EXPECT_FALSE(scene.Game().IsPlaying) << "Play is dark until every marble is placed";
    PlaceByKeys(ItemConstants::MARBLE_RED, {1, 9});
    Key("R");
    scene.Settle();
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 0) << "Restart before a run: the starting position";

    // Launched straight down from the top row, both marbles miss: the fail popup takes Enter for Retry.
    PlaceByKeys(ItemConstants::MARBLE_RED, {1, 9});
    PlaceByKeys(ItemConstants::MARBLE_BLUE, {2, 9});
    Key("Space");
    EXPECT_TRUE(scene.Game().IsPlaying);
    ASSERT_TRUE(RunToPopup());
    ASSERT_EQ(scene.Popup().OpenPopup(), "fail");
    Button* focused = FindFirst<KeyboardButtons>()->FocusedButton();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->gameObject().name, "PanelPopup.Restart");
    EXPECT_EQ(Focus().kind, Kind::NONE) << "the board is not focused under a popup";
    Key("1");
    Key("Space");
    EXPECT_EQ(scene.Popup().OpenPopup(), "fail") << "only Enter reaches an open popup";
    Key("Return");
    scene.Settle();
    EXPECT_EQ(scene.Popup().OpenPopup(), "");
    EXPECT_EQ(scene.Area().MARBLE_ON_AREA, 2) << "Retry after a run puts the played placement back";
    EXPECT_EQ(Keys().HeldColour(), 0) << "the Enter that closed the popup did not reach the board";

    // Placed where they belong, Space plays and Enter is the complete popup's Next.
    Key("Left");
    Key("Backspace");
    Key("Left");
    Key("Backspace");
    scene.Settle();
    ASSERT_EQ(scene.Area().MARBLE_ON_AREA, 0);
    PlaceByKeys(ItemConstants::MARBLE_RED, {0, 4});
    PlaceByKeys(ItemConstants::MARBLE_BLUE, {0, 5});
    Key("Space");
    ASSERT_TRUE(RunToPopup());
    ASSERT_EQ(scene.Popup().OpenPopup(), "complete");
    EXPECT_EQ(FindFirst<KeyboardButtons>()->FocusedButton()->gameObject().name, "PanelPopup.NextLevel");
}

TEST_F(KeyScene, HPressesTheHintButtonAndItsPopupTakesEnter) {
    ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::WATER, 1));
    scene.Build(false);
    ASSERT_TRUE(scene.Hud().buttonHint->ActiveSelf());
    Key("H");
    ASSERT_EQ(scene.Popup().OpenPopup(), "hint");
    Button* focused = FindFirst<KeyboardButtons>()->FocusedButton();
    ASSERT_NE(focused, nullptr);
    // No video can be shown here, so Watch is off and Enter goes to Close.
    EXPECT_EQ(focused->gameObject().name, "PanelPopup.HideHintPopup");
    Key("Return");
    scene.Frames(2);
    EXPECT_EQ(scene.Popup().OpenPopup(), "") << "Close pressed: the popup is gone";
}
