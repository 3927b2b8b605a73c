// Real placements played through the animated game: the marble's steps and timing, what each mirror kind
// leaves behind for the marbles after it, worm holes both ways, the end of a run on its own start cell
// and in a shared nest, and boards on which a marble would circle for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/MarbleMovement.h"
#include "board/MarbleTrail.h"
#include "board/Nest.h"
#include "board/QueueControl.h"
#include "board/RunClock.h"
#include "engine/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameControl.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

namespace {
using RunState = MarbleMovement::RunState;
constexpr int RED = 41;

class RunScene : public ::testing::Test {
protected:
    // Makes the level current, builds it and places its stored solution with the pointer.
    void Open(const LevelCells& cells) {
        ASSERT_TRUE(scene.UseLevel(cells));
        scene.Build(false);
        ASSERT_TRUE(scene.PlaceAll(PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()))));
    }
    int NestEffects() const {
        int n = 0;
        for (GameObject* o : Runtime::Current().AllObjects())
            n += o->name == "Nest Effect" && !o->IsDestroyed();
        return n;
    }
    GameScene scene;
};
}  // namespace

// A marble on (0, 3) and a fixed mirror on (4, 3): three cells right, turned down, three cells down.
TEST_F(RunScene, TheSevenStepStaticMirrorRun) {
    Open({{{0, 3}, 411}, {{4, 3}, 100}, {{4, 0}, 1}});
    GameObject* marble = scene.BoardMarble({0, 3});
    auto* movement = marble->GetComponent<MarbleMovement>();
    scene.ClearSounds();
    ASSERT_TRUE(scene.PressPlay());

    std::vector<BoardIndex> cells{movement->currentAreaIndex};
    std::vector<int> arrivals;
    int shrunkFrame = -1;
    for (int frame = 1; frame < 400 && movement->State() == RunState::RUNNING; ++frame) {
        scene.Frames(1);
        if (shrunkFrame < 0 && marble->transform.localScale == (Vec3{0.3f, 0.3f, 0.3f})) shrunkFrame = frame;
        if (!(cells.back() == movement->currentAreaIndex)) {
            cells.push_back(movement->currentAreaIndex);
            arrivals.push_back(frame);
        }
    }
    ASSERT_EQ(movement->State(), RunState::NEST);
    const std::vector<BoardIndex> path = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}, {4, 0}};
    EXPECT_EQ(cells, path);
    EXPECT_EQ(movement->StepsTaken(), 7);
    EXPECT_EQ(scene.Sounds("ball_mirror"), 1);
    EXPECT_EQ(scene.Sounds("ball_correct"), 1);
    // The shrink from 1 to 0.3 at 5 per second: 15 frames counting the one Play was pressed in.
    EXPECT_EQ(shrunkFrame + 1, 15);
    // A step of 0.48 at 2.5 per second is 11.52 frames of moving, so it ends in the 12th: 0.2 s a cell,
    // 1.4 s for the seven (the nominal 0.192 s a cell without the frame grid).
    ASSERT_EQ(arrivals.size(), 7u);
    EXPECT_EQ(arrivals[0] - shrunkFrame, 13) << "the first step starts the frame after the shrink ends";
    for (size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_EQ(arrivals[i] - arrivals[i - 1], 12) << "step " << i + 1;
    EXPECT_TRUE(Near(marble->transform.Position(), scene.CellCentre({4, 0})));
    EXPECT_EQ(marble->transform.localScale, (Vec3{0.3f, 0.3f, 0.3f})) << "it stays small in its nest";

    EXPECT_TRUE(scene.Area().GetAreaObject(4, 0)->GetComponent<Nest>()->isActive);
    EXPECT_EQ(NestEffects(), 1);
    scene.Frames(1);
    EXPECT_EQ(scene.Popup().OpenPopup(), "complete");
    EXPECT_TRUE(scene.Input().IsDisable);
    scene.Frames(190);
    EXPECT_EQ(NestEffects(), 0) << "the effect goes after 3 s";
}

// A transparent mirror lets the first marble through silently, then turns the next one like a fixed
// mirror with the same orientation.
TEST_F(RunScene, ATransparentMirrorIsCrossedOnceThenTurns) {
    Open({{{4, 0}, 411}, {{0, 3}, 412}, {{4, 3}, 141}, {{4, 9}, 1}});
    scene.ClearSounds();
    const RunReport run = scene.Play();
    ASSERT_EQ(run.result, PlayResult::SOLVED);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{4, 9}));
    EXPECT_EQ(run.marbles[1].end, (BoardIndex{4, 9}));
    EXPECT_EQ(scene.Sounds("ball_mirror"), 1) << "only the second marble is turned";
    EXPECT_EQ(scene.Value({4, 3}), ItemConstants::MIRROR_STATIC);
    EXPECT_EQ(scene.Pos({4, 3}), 1);
}

// A terminate mirror turns one marble and is gone: the next crosses its cell. Both marbles are red and
// share the nest, which spawns an effect each time.
TEST_F(RunScene, ATerminateMirrorTurnsOnceAndTwoMarblesShareANest) {
    Open({{{0, 3}, 411}, {{4, 9}, 412}, {{4, 3}, 120}, {{4, 0}, 1}});
    GameObject* mirror = scene.Area().GetAreaObject(4, 3);
    auto* sprite = mirror->GetComponent<SpriteRenderer>();
    const RunReport run = scene.Play();
    ASSERT_EQ(run.result, PlayResult::SOLVED);
    ASSERT_EQ(run.marbles.size(), 2u);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{4, 0}));
    EXPECT_EQ(run.marbles[1].end, (BoardIndex{4, 0}));
    EXPECT_EQ(run.marbles[1].steps, 9) << "straight down through the emptied cell";
    EXPECT_EQ(scene.Value({4, 3}), ItemConstants::EMPTY);
    EXPECT_FALSE(scene.Area().GetAreaObject(4, 3));
    EXPECT_FALSE(mirror->IsDestroyed()) << "the faded mirror stays until the rebuild";
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(NestEffects(), 2);
    EXPECT_TRUE(scene.Area().GetAreaObject(4, 0)->GetComponent<Nest>()->isActive);
    scene.Frames(1);
    EXPECT_EQ(scene.Popup().OpenPopup(), "complete");
}

// A rotate mirror flips with every hit: the same heading leaves to opposite sides. The first marble's
// way up is cleared behind it by a terminate mirror so the second can take the same column.
TEST_F(RunScene, ARotateMirrorSendsTwoMarblesOfOneHeadingToOppositeSides) {
    Open({{{0, 1}, 411}, {{4, 0}, 422}, {{4, 1}, 121}, {{4, 4}, 110}, {{0, 4}, 1}, {{9, 4}, 2}});
    GameObject* mirror = scene.Area().GetAreaObject(4, 4);
    ASSERT_TRUE(scene.PressPlay());
    // After the first marble the mirror is POS 1 and has turned clockwise a quarter turn.
    GameObject* first = scene.BoardMarble({0, 1});
    ASSERT_TRUE(scene.Headless().RunUntil(
        [&] { return first->GetComponent<MarbleMovement>()->State() == RunState::NEST; }));
    EXPECT_EQ(scene.Pos({4, 4}), 1);
    const RunReport run = scene.RunToEnd();
    ASSERT_EQ(run.result, PlayResult::SOLVED);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{0, 4}));
    EXPECT_EQ(run.marbles[1].end, (BoardIndex{9, 4}));
    EXPECT_EQ(scene.Pos({4, 4}), 0);
    scene.Frames(30);
    EXPECT_NEAR(std::remainder(mirror->transform.Rotation(), 360.0f), 0.0f, 1e-3f) << "turned back";
}

TEST_F(RunScene, ARotateMirrorTurnsAQuarterInAboutAQuarterSecond) {
    Open({{{4, 0}, 411}, {{4, 4}, 110}, {{0, 4}, 1}});
    GameObject* mirror = scene.Area().GetAreaObject(4, 4);
    GameObject* marble = scene.BoardMarble({4, 0});
    ASSERT_TRUE(scene.PressPlay());
    ASSERT_TRUE(scene.Headless().RunUntil([&] { return scene.Pos({4, 4}) == 1; }));
    int frames = 0;
    float last = mirror->transform.Rotation();
    while (frames < 60) {
        scene.Frames(1);
        ++frames;
        const float now = mirror->transform.Rotation();
        if (now == last) break;
        EXPECT_LT(now, last) << "heading UP onto a mirror that becomes POS 1 turns clockwise";
        last = now;
    }
    EXPECT_FLOAT_EQ(last, -90.0f);
    EXPECT_NEAR(frames, 16, 1);  // 90 degrees at 340 per second
    EXPECT_EQ(marble->GetComponent<MarbleMovement>()->State(), RunState::RUNNING)
        << "the run does not wait for it";
}

struct PushCase {
    const char* name;
    LevelCells level;
    BoardIndex start;        // the move mirror's cell
    BoardIndex afterFirst;   // after the first marble
    BoardIndex afterSecond;  // after the second
};
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PushMirror : public RunScene, public ::testing::WithParamInterface<PushCase> {};

void ExpectMoveMirrorOn(const GameScene& scene, GameObject* mirror, BoardIndex cell, BoardIndex left) {
    EXPECT_EQ(scene.Value(cell), ItemConstants::MIRROR_MOVE) << "on " << cell.x << "," << cell.y;
    EXPECT_EQ(scene.Pos(cell), 0);
    EXPECT_EQ(scene.Area().GetAreaObject(cell.x, cell.y), mirror);
    if (!(cell == left)) {
        EXPECT_EQ(scene.Value(left), ItemConstants::EMPTY) << "left " << left.x << "," << left.y;
        EXPECT_EQ(scene.Pos(left), 0);
        EXPECT_FALSE(scene.Area().GetAreaObject(left.x, left.y));
    }
}

// A move mirror is pushed one cell along the arrival heading at once, unless the inner field's edge or an
// occupied cell is in the way; the marble is turned either way. The second marble meets it where it is.
TEST_P(PushMirror, IsPushedOrStaysAndTheNextMarbleMeetsItThere) {
    const PushCase& c = GetParam();
    Open(c.level);
    GameObject* mirror = scene.Area().GetAreaObject(c.start.x, c.start.y);
    ASSERT_TRUE(scene.PressPlay());
    GameObject* first = scene.Queue().GetMarbleList()[0].Get();
    ASSERT_TRUE(scene.Headless().RunUntil(
        [&] { return first->GetComponent<MarbleMovement>()->State() == RunState::NEST; }));
    ExpectMoveMirrorOn(scene, mirror, c.afterFirst, c.start);
    EXPECT_TRUE(Near(mirror->transform.Position(), scene.CellCentre(c.afterFirst)));

    const RunReport run = scene.RunToEnd();
    EXPECT_EQ(run.result, PlayResult::SOLVED) << "both marbles turned into their nests";
    ExpectMoveMirrorOn(scene, mirror, c.afterSecond, c.afterFirst);
    scene.Frames(20);
    EXPECT_TRUE(Near(mirror->transform.Position(), scene.CellCentre(c.afterSecond)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PushMirror,
    ::testing::Values(
        // Up onto (3, 4): turned left, the mirror up to (3, 5); the second, heading left, is turned up
        // there and pushes it on to (2, 5).
        PushCase{"Moves",
                 {{{3, 0}, 411}, {{9, 5}, 422}, {{3, 4}, 130}, {{0, 4}, 1}, {{3, 9}, 2}},
                 {3, 4},
                 {3, 5},
                 {2, 5}},
        // Right onto (8, 5): the push would leave the inner field. The second, heading down, pushes it
        // down to (8, 4).
        PushCase{"BlockedByTheInnerEdge",
                 {{{0, 5}, 411}, {{8, 9}, 422}, {{8, 5}, 130}, {{8, 0}, 1}, {{9, 5}, 2}},
                 {8, 5},
                 {8, 5},
                 {8, 4}},
        // Up onto (3, 4) with a fixed mirror on (3, 5): it stays. The second, heading left, is turned up
        // on (3, 4), pushes it to (2, 4) and is turned again by the fixed mirror.
        PushCase{"BlockedByAnOccupiedCell",
                 {{{3, 0}, 411}, {{9, 4}, 422}, {{3, 4}, 130}, {{3, 5}, 100}, {{0, 4}, 1}, {{0, 5}, 2}},
                 {3, 4},
                 {3, 4},
                 {2, 4}}),
    [](const ::testing::TestParamInfo<PushCase>& p) { return std::string(p.param.name); });

// The pair carries marbles both ways: into (2, 6) out of (7, 3), and into (7, 3) out of (2, 6), keeping the
// heading; the marble fades out, jumps and fades in.
TEST_F(RunScene, WormHolesCarryBothWays) {
    Open({{{0, 6}, 411}, {{7, 0}, 442}, {{2, 6}, 21}, {{7, 3}, 21}, {{9, 3}, 1}, {{2, 9}, 4}});
    GameObject* first = scene.BoardMarble({0, 6});
    auto* sprite = first->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(scene.PressPlay());
    ASSERT_TRUE(scene.Headless().RunUntil(
        [&] { return first->GetComponent<MarbleMovement>()->State() == RunState::IN_WORM_HOLE; }, 200));
    float lowest = 1;
    ASSERT_TRUE(scene.Headless().RunUntil([&] {
        lowest = std::min(lowest, sprite->color.a);
        return first->GetComponent<MarbleMovement>()->State() != RunState::IN_WORM_HOLE;
    }));
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(sprite->color.a, 1.0f);
    // Out of (7, 3), already on its first step beyond.
    EXPECT_TRUE(Near(first->transform.Position(), scene.CellCentre({7, 3}), 0.05f));

    const RunReport run = scene.RunToEnd();
    ASSERT_EQ(run.result, PlayResult::SOLVED);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{9, 3}));
    EXPECT_EQ(run.marbles[0].steps, 4);
    EXPECT_EQ(run.marbles[1].end, (BoardIndex{2, 9}));
    EXPECT_EQ(run.marbles[1].steps, 6);
    EXPECT_EQ(scene.Value({2, 6}), ItemConstants::WORMHOLE);
    EXPECT_EQ(scene.Value({7, 3}), ItemConstants::WORMHOLE);
}

// Round a loop of mirrors and back along its own row: the start cell holds the marble's own code, not a
// nest, so the run fails there.
TEST_F(RunScene, AMarbleBackOnItsOwnStartCellFails) {
    Open({{{0, 3}, 411}, {{2, 3}, 141}, {{5, 3}, 101}, {{5, 6}, 100}, {{2, 6}, 101}, {{5, 9}, 1}});
    const RunReport run = scene.Play();
    ASSERT_EQ(run.result, PlayResult::FAILED);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{0, 3}));
    EXPECT_EQ(run.marbles[0].steps, 16);
    EXPECT_EQ(scene.Value({0, 3}), RED);
    scene.Frames(1);
    EXPECT_EQ(scene.Popup().OpenPopup(), "fail");
    EXPECT_TRUE(scene.Game().IsPlaying) << "so that Restart puts the placement back";
}

// A transparent mirror closes a square of mirrors behind the marble: its second arrival on (3, 2)
// heading right repeats the first on the same board, and the level fails there as on a wrong ring cell.
TEST_F(RunScene, AMarbleThatComesBackToAnEarlierArrivalFailsTheLevel) {
    Open({{{0, 2}, 411}, {{2, 2}, 140}, {{5, 2}, 101}, {{5, 5}, 100}, {{2, 5}, 101}, {{9, 8}, 1}});
    const std::vector<Placement> placement =
        PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()));
    const SimulationResult expected = SimulatePlacement(PlainBoard(scene.CurrentLevel()), placement);
    ASSERT_EQ(expected.marbles[0].outcome, RunOutcome::LOOP);

    scene.ClearSounds();
    const RunReport run = scene.Play();
    ASSERT_TRUE(run.decided);
    EXPECT_EQ(run.result, PlayResult::FAILED);
    EXPECT_EQ(run.marbles[0].state, RunState::LOOPED);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{3, 2}));
    EXPECT_EQ(run.marbles[0].path, expected.marbles[0].path);
    scene.Frames(1);
    EXPECT_EQ(scene.Popup().OpenPopup(), "fail");
    EXPECT_EQ(scene.Sounds("ball_fail"), 1);
    EXPECT_TRUE(scene.Game().IsPlaying) << "so that Restart puts the placement back";
}

// Two levels had placements whose last marble circled for ever with input off. Dragged into place and
// played, the level now fails, and Retry on the fail popup gives the board back. A board no longer
// packaged is kept as a fixture file and played in its level's place.
TEST(PackagedLoops, FailTheLevelAndRetryGivesInputBack) {
    struct Case {
        ElementTypes element;
        int level;
        std::vector<Placement> placement;
        const char* oldBoard = nullptr;
    };
    const Case cases[] = {
        {ElementTypes::FIRE, 6, {{47, {0, 1}}, {45, {9, 4}}, {46, {0, 4}}}, "Fire-6.json"},
        {ElementTypes::AIR, 5, {{46, {8, 0}}, {44, {0, 1}}, {43, {2, 9}}, {45, {3, 0}}}, "Air-5.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ElementName(c.element)) + "/" + std::to_string(c.level));
        GameScene scene;
        ASSERT_TRUE(scene.UsePackagedLevel(c.element, c.level));
        if (c.oldBoard) {
            std::ifstream file(std::string(MARBLE_SOURCE_DIR) + "/tests/fixtures/levels/" + c.oldBoard);
            ASSERT_TRUE(scene.UseLevelJson(std::string(std::istreambuf_iterator<char>(file), {})));
        }
        scene.Build(false);
        ASSERT_TRUE(scene.PlaceAll(c.placement));
        const RunReport run = scene.Play();
        ASSERT_TRUE(run.decided) << "the run ended";
        EXPECT_EQ(run.result, PlayResult::FAILED);
        ASSERT_EQ(run.marbles.size(), c.placement.size());
        EXPECT_EQ(run.marbles.back().state, RunState::LOOPED);
        scene.Frames(1);
        EXPECT_EQ(scene.Popup().OpenPopup(), "fail");
        EXPECT_TRUE(scene.Input().IsDisable) << "the popup holds the input";

        ASSERT_TRUE(scene.Headless().Click("PanelPopup.Restart"));
        scene.Settle();
        EXPECT_EQ(scene.Popup().OpenPopup(), "");
        EXPECT_FALSE(scene.Input().IsDisable);
        EXPECT_FALSE(scene.Game().IsPlaying);
        EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
        for (const Placement& p : c.placement)
            EXPECT_EQ(scene.Value(p.start), p.colour) << "the played placement is back";
        GameObject* last = scene.BoardMarble(c.placement.back().start);
        ASSERT_NE(last, nullptr);
        scene.Drag(last, scene.SlotCentre(0));
        scene.Settle();
        EXPECT_EQ(scene.Value(c.placement.back().start), ItemConstants::EMPTY)
            << "and it answers the pointer";
    }
}

// An inner cell the run does not handle (here a wall) stops the marble on it without a result: no popup,
// no next marble; Restart gives the board back.
TEST_F(RunScene, AnInnerWallStopsTheRunWithoutAResult) {
    Open({{{0, 4}, 411}, {{4, 0}, 412}, {{5, 4}, 20}, {{9, 4}, 1}, {{4, 9}, 1}});
    const std::vector<Placement> placement =
        PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()));
    const SimulationResult expected = SimulatePlacement(PlainBoard(scene.CurrentLevel()), placement);
    const RunReport run = scene.Play();
    ASSERT_EQ(run.result, PlayResult::STUCK);
    EXPECT_EQ(expected.result, PlayResult::STUCK);
    ASSERT_EQ(run.marbles.size(), 1u);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{5, 4}));
    EXPECT_EQ(run.marbles[0].steps, 5);
    scene.Frames(120);
    EXPECT_EQ(scene.Popup().OpenPopup(), "");
    EXPECT_EQ(scene.BoardMarble({4, 0})->GetComponent<MarbleMovement>()->State(), RunState::IDLE);
    EXPECT_TRUE(Near(scene.Queue().GetMarbleList()[0]->transform.Position(), scene.CellCentre({5, 4})))
        << "it stays on the wall's cell";
    ASSERT_TRUE(scene.Headless().Click("PanelHUD.Restart"));
    EXPECT_FALSE(scene.Input().IsDisable);
    EXPECT_TRUE(scene.Hud().IsButtonPlayEnable());
}

// A trail follows the running marble (which keeps its 0.3 scale), longer in units at 4x, and draws itself in
// once the marble rests; at 4x the same run takes a quarter of the frames.
TEST(RunTrail, FollowsTheRunningMarbleAtEverySpeed) {
    int framesAtOne = 0;
    for (const int speed : {1, 4}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        GameScene scene;
        ASSERT_TRUE(scene.UseLevel({{{0, 3}, 411}, {{4, 3}, 100}, {{4, 0}, 1}}));
        scene.Build(false);
        ASSERT_TRUE(scene.PlaceAll(PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()))));
        RunClock::Instance()->SetSpeed(speed);
        GameObject* marble = scene.BoardMarble({0, 3});
        auto* movement = marble->GetComponent<MarbleMovement>();
        auto* trail = marble->GetComponent<MarbleTrail>();
        ASSERT_TRUE(scene.PressPlay());
        int frames = 0;
        float longest = 0;
        while (movement->State() == RunState::RUNNING && frames < 400) {
            scene.Frames(1);
            ++frames;
            longest = std::max(longest, trail->KeptLength());
            if (movement->StepsTaken() >= 2 && movement->State() == RunState::RUNNING) {
                EXPECT_GT(trail->KeptLength(), 0) << "frame " << frames;
                EXPECT_EQ(marble->transform.localScale, (Vec3{0.3f, 0.3f, 0.3f}));
            }
            if (movement->StepsTaken() == 4 && speed == 1)
                scene.Headless().Screenshot(TestOutputPath("run-trail.png"));
        }
        EXPECT_EQ(movement->State(), RunState::NEST);
        EXPECT_FLOAT_EQ(longest, trail->Length());
        EXPECT_GT(trail->Length(), speed == 4 ? 2.5f : 1.0f) << "units of the way, to follow it by";
        EXPECT_TRUE(scene.Headless().RunUntil([&] { return trail->KeptLength() == 0; }, 60));
        if (speed == 1) framesAtOne = frames;
        if (speed == 4) {
            EXPECT_LE(frames * 4, framesAtOne + 8) << frames << " frames at 4x, " << framesAtOne << " at 1x";
        }
    }
}
