/*
 * Tests the rules by which a marble crosses the 10 by 10 board, first one rule at a time and then
 * over whole runs. In a run, Next gives the new cell, EvaluateArrival judges it without touching
 * the board, and ApplyReaction then changes the mirror that was met. Most tests use PlainBoard;
 * the one on pushing and removing uses ObjectBoard, whose third array shows whether a cell's
 * object follows its code. The random runs at the end drive the same functions in that order and
 * compare LoopGuard with a set of full states.
 */
#include "rules/RunRules.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <vector>

#include "TestLevels.h"

using namespace ItemConstants;
using RunRules::ArrivalAction;
using RunRules::MirrorReaction;
using D = Directions;

namespace {

// A board model that, like the game's, carries an object per cell: the reactions must move and clear
// it together with the code.
struct ObjectBoard {
    struct Hole {
        BoardIndex INDEX;
    };
    // Three parallel arrays with one slot per cell, all zero at the start. The item on a cell is
    // the triple at one index, so whatever moves or removes it has to touch all three.
    std::array<int, 100> value{}, pos{}, object{};
    std::array<Hole, 2> holes{};

    // Row by row index: (3, 5) is slot 53. Both coordinates must be 0 to 9, as nothing here checks
    // them.
    static int S(int x, int y) { return y * 10 + x; }
    int GetAreaValue(int x, int y) const { return value[S(x, y)]; }
    int GetAreaPos(int x, int y) const { return pos[S(x, y)]; }
    void SetAreaValue(int v, int x, int y) { value[S(x, y)] = v; }
    void SetAreaPos(int p, int x, int y) { pos[S(x, y)] = p; }
    // Copies the triple first and clears the source last. Source and target must be different
    // cells, or the closing clear would wipe the item.
    void MoveAreaItem(int fx, int fy, int tx, int ty) {
        value[S(tx, ty)] = value[S(fx, fy)];
        pos[S(tx, ty)] = pos[S(fx, fy)];
        object[S(tx, ty)] = object[S(fx, fy)];
        ClearAreaItem(fx, fy);
    }
    // The tests compare a cleared cell with EMPTY, so this relies on EMPTY being 0.
    void ClearAreaItem(int x, int y) { value[S(x, y)] = pos[S(x, y)] = object[S(x, y)] = 0; }
    Hole GetWormHole(int i) const { return holes[i]; }

    void Put(BoardIndex c, int v, int p, int obj) {
        value[S(c.x, c.y)] = v;
        pos[S(c.x, c.y)] = p;
        object[S(c.x, c.y)] = obj;
    }
};
// Both board types must satisfy the concept the rules are written against; a missing or mistyped
// accessor stops the build here rather than inside a rule.
static_assert(RunBoard<ObjectBoard>);
static_assert(RunBoard<PlainBoard>);

}  // namespace

TEST(RunRules, ReflectionTable) {
    struct Case {
        D arrival;
        D byDefaultPos;
        D byOtherPos;
    };
    // The second row reads: a marble heading RIGHT leaves DOWN at POS 0 and UP at any other POS.
    // The table also holds backwards: at POS 0, UP turns LEFT, and the reverse path, RIGHT, turns
    // DOWN.
    const Case cases[] = {{D::UP, D::LEFT, D::RIGHT},
                          {D::RIGHT, D::DOWN, D::UP},
                          {D::DOWN, D::RIGHT, D::LEFT},
                          {D::LEFT, D::UP, D::DOWN}};
    for (const Case& c : cases) {
        EXPECT_EQ(RunRules::Reflect(c.arrival, 0), c.byDefaultPos) << RunRules::DirectionName(c.arrival);
        EXPECT_EQ(RunRules::Reflect(c.arrival, 1), c.byOtherPos) << RunRules::DirectionName(c.arrival);
        EXPECT_EQ(RunRules::Reflect(c.arrival, 7), c.byOtherPos) << "any POS but 0 is the other diagonal";
    }
}

TEST(RunRules, StartDirectionHeadsIntoTheBoardAndCornersFollowTheirColumn) {
    struct Case {
        BoardIndex start;
        D expected;
    };
    // Sides head inwards: x = 0 goes RIGHT, y = 0 goes UP, since UP raises y. A corner lies on two
    // sides, and there y decides: (9, 0) goes UP, not LEFT.
    const Case cases[] = {{{0, 4}, D::RIGHT}, {{9, 4}, D::LEFT}, {{4, 0}, D::UP},   {{4, 9}, D::DOWN},
                          {{0, 0}, D::UP},    {{9, 0}, D::UP},   {{0, 9}, D::DOWN}, {{9, 9}, D::DOWN}};
    for (const Case& c : cases) {
        EXPECT_EQ(RunRules::StartDirection(c.start), c.expected) << c.start.x << "," << c.start.y;
    }
    EXPECT_EQ(RunRules::StartDirection({4, 4}, D::LEFT), D::LEFT)
        << "an inner cell keeps the previous heading";
}

TEST(RunRules, LaunchCellsAreTheRingWithoutCorners) {
    int count = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y)
            count += RunRules::IsLaunchCell({x, y});
    }
    // The ring has 36 cells; without the 4 corners that leaves 8 on each side, 32 in all.
    EXPECT_EQ(count, 32);
    EXPECT_FALSE(RunRules::IsLaunchCell({0, 0}));
    EXPECT_FALSE(RunRules::IsLaunchCell({3, 4}));
    EXPECT_TRUE(RunRules::IsLaunchCell({9, 8}));
}

// The heading in each case is the one after the cell. Mirrors that turn the marble report a sound;
// a transparent one lets it pass silently but still has a reaction pending, and holes and
// obstacles keep the incoming heading.
TEST(RunRules, ArrivalIsDecidedByTheCellBeforeAnyReaction) {
    struct Case {
        int value;
        int pos;
        ArrivalAction action;
        D heading;
        MirrorReaction reaction;
        bool sound;
    };
    // Every case arrives heading RIGHT on (4, 4).
    const Case cases[] = {
        {EMPTY, 0, ArrivalAction::CONTINUE, D::RIGHT, MirrorReaction::NONE, false},
        {MIRROR_STATIC, 0, ArrivalAction::CONTINUE, D::DOWN, MirrorReaction::NONE, true},
        {MIRROR_STATIC, 1, ArrivalAction::CONTINUE, D::UP, MirrorReaction::NONE, true},
        {MIRROR_ROTATE, 1, ArrivalAction::CONTINUE, D::UP, MirrorReaction::ROTATE, true},
        {MIRROR_TERMINATE, 0, ArrivalAction::CONTINUE, D::DOWN, MirrorReaction::TERMINATE, true},
        {MIRROR_MOVE, 0, ArrivalAction::CONTINUE, D::DOWN, MirrorReaction::MOVE, true},
        {MIRROR_TRANSPARENT, 1, ArrivalAction::CONTINUE, D::RIGHT, MirrorReaction::TRANSPARENT, false},
        {WORMHOLE, 0, ArrivalAction::WORM_HOLE, D::RIGHT, MirrorReaction::NONE, false},
        {WALL, 0, ArrivalAction::STUCK, D::RIGHT, MirrorReaction::NONE, false},
        {NEST_BLUE, 0, ArrivalAction::STUCK, D::RIGHT, MirrorReaction::NONE, false},
        {MARBLE_BLUE, 0, ArrivalAction::STUCK, D::RIGHT, MirrorReaction::NONE, false},
    };
    for (const Case& c : cases) {
        PlainBoard board;
        board.SetAreaValue(c.value, 4, 4);
        board.SetAreaPos(c.pos, 4, 4);
        const RunRules::Arrival arrival = RunRules::EvaluateArrival(board, {4, 4}, D::RIGHT);
        // Compares the whole result at once, so a wrong heading or sound fails even where the
        // action is right.
        EXPECT_EQ(arrival, (RunRules::Arrival{c.action, c.heading, c.reaction, c.sound}))
            << "code " << c.value << " pos " << c.pos;
        EXPECT_EQ(board.GetAreaValue(4, 4), c.value) << "evaluation changes nothing";
    }
}

// WALL and MARBLE_RED would stop the marble on an inner cell, and a static mirror would turn it.
// On the ring, the position has to be tested before the content for all five values to give
// FINISH.
TEST(RunRules, EveryRingCellFinishesWhateverItHolds) {
    for (int value : {EMPTY, NEST_RED, WALL, MARBLE_RED, MIRROR_STATIC}) {
        PlainBoard board;
        board.SetAreaValue(value, 9, 4);
        EXPECT_EQ(RunRules::EvaluateArrival(board, {9, 4}, D::RIGHT).action, ArrivalAction::FINISH) << value;
    }
}

TEST(RunRules, RotateFlipsPosAndAnythingButZeroBecomesZero) {
    PlainBoard board;
    board.SetAreaValue(MIRROR_ROTATE, 3, 3);
    RunRules::RotateMirror(board, {3, 3});
    EXPECT_EQ(board.GetAreaPos(3, 3), 1);
    RunRules::RotateMirror(board, {3, 3});
    EXPECT_EQ(board.GetAreaPos(3, 3), 0);
    // The flip is a test against zero, not 1 - POS: 5 becomes 0, where a subtraction would give
    // -4.
    board.SetAreaPos(5, 3, 3);
    RunRules::RotateMirror(board, {3, 3});
    EXPECT_EQ(board.GetAreaPos(3, 3), 0);
    EXPECT_EQ(board.GetAreaValue(3, 3), MIRROR_ROTATE);
}

TEST(RunRules, TerminateAndPushTakeTheCellsObjectAlong) {
    // UP raises y, so the mirror goes from (3, 4) to (3, 5). Code, POS and object 7 must all
    // arrive there, and all three must be gone from the old cell.
    ObjectBoard board;
    board.Put({3, 4}, MIRROR_MOVE, 1, 7);
    EXPECT_TRUE(RunRules::PushMirror(board, D::UP, {3, 4}));
    EXPECT_EQ(board.GetAreaValue(3, 5), MIRROR_MOVE);
    EXPECT_EQ(board.GetAreaPos(3, 5), 1);
    EXPECT_EQ(board.object[ObjectBoard::S(3, 5)], 7);
    EXPECT_EQ(board.GetAreaValue(3, 4), EMPTY);
    EXPECT_EQ(board.GetAreaPos(3, 4), 0);
    EXPECT_EQ(board.object[ObjectBoard::S(3, 4)], 0);

    board.Put({6, 6}, MIRROR_TERMINATE, 1, 9);
    RunRules::TerminateMirror(board, {6, 6});
    EXPECT_EQ(board.GetAreaValue(6, 6), EMPTY);
    EXPECT_EQ(board.GetAreaPos(6, 6), 0);
    EXPECT_EQ(board.object[ObjectBoard::S(6, 6)], 0);
}

TEST(RunRules, PushIsBlockedAtTheInnerEdgeAndByAnyOccupiedCell) {
    struct Case {
        BoardIndex mirror;
        D heading;
        int nextValue;  // put on the cell ahead when it is inner
        bool moves;
    };
    // Mirrors stay on the inner cells 1 to 8. From (4, 1) a push DOWN would reach the ring at y =
    // 0 and is refused, while from (4, 2) it ends on (4, 1) and succeeds.
    const Case cases[] = {
        {{4, 1}, D::DOWN, EMPTY, false},  {{4, 8}, D::UP, EMPTY, false},
        {{8, 5}, D::RIGHT, EMPTY, false}, {{1, 5}, D::LEFT, EMPTY, false},
        {{4, 4}, D::UP, WORMHOLE, false}, {{4, 4}, D::LEFT, MIRROR_STATIC, false},
        {{4, 4}, D::RIGHT, WALL, false},  {{4, 2}, D::DOWN, EMPTY, true},
        {{7, 5}, D::RIGHT, EMPTY, true},
    };
    for (const Case& c : cases) {
        PlainBoard board;
        board.SetAreaValue(MIRROR_MOVE, c.mirror.x, c.mirror.y);
        board.SetAreaPos(1, c.mirror.x, c.mirror.y);
        const BoardIndex ahead = RunRules::Next(c.mirror, c.heading);
        // A ring cell is left untouched, so those cases are refused for the position of the cell
        // ahead and not for what it holds.
        if (!RunRules::IsOnRing(ahead)) board.SetAreaValue(c.nextValue, ahead.x, ahead.y);
        // Copied after the whole setup, so the comparison below sees changes made by the push
        // alone.
        const PlainBoard before = board;
        EXPECT_EQ(RunRules::PushMirror(board, c.heading, c.mirror), c.moves)
            << c.mirror.x << "," << c.mirror.y << " " << RunRules::DirectionName(c.heading);
        if (c.moves) {
            EXPECT_EQ(board.GetAreaValue(ahead.x, ahead.y), MIRROR_MOVE);
            EXPECT_EQ(board.GetAreaPos(ahead.x, ahead.y), 1);
        } else {
            EXPECT_EQ(board, before) << "a blocked push changes nothing";
        }
    }
}

TEST(RunRules, TransparentBecomesStaticAndKeepsItsPos) {
    PlainBoard board;
    board.SetAreaValue(MIRROR_TRANSPARENT, 5, 5);
    board.SetAreaPos(1, 5, 5);
    RunRules::MakeTransparentStatic(board, {5, 5});
    EXPECT_EQ(board.GetAreaValue(5, 5), MIRROR_STATIC);
    EXPECT_EQ(board.GetAreaPos(5, 5), 1);
}

TEST(RunRules, WormHoleExitIsTheOtherHoleAndAnyThirdLeadsToTheFirst) {
    // Construction meets (2, 6) first: it lies on a higher row.
    PlainBoard board = MakeBoard({{{7, 3}, WORMHOLE}, {{2, 6}, WORMHOLE}});
    // Fixes the premise of the last check: hole 0 is (2, 6), the place any cell that is not a hole
    // leads to.
    ASSERT_EQ(board.GetWormHole(0).INDEX, (BoardIndex{2, 6}));
    EXPECT_EQ(RunRules::WormHoleExit(board, {2, 6}), (BoardIndex{7, 3}));
    EXPECT_EQ(RunRules::WormHoleExit(board, {7, 3}), (BoardIndex{2, 6}));
    EXPECT_EQ(RunRules::WormHoleExit(board, {5, 5}), (BoardIndex{2, 6}));
}

TEST(RunRules, OnlyTheNestOfTheMarblesColourIsASuccess) {
    // Three ways to miss besides the hit: another colour's nest, a ring cell holding something
    // else, and the empty (9, 7).
    PlainBoard board = MakeBoard({{{9, 4}, NEST_BLUE}, {{9, 5}, NEST_RED}, {{9, 6}, WALL}});
    const int blueNest = RunRules::TargetNestOf(MARBLE_BLUE);
    EXPECT_TRUE(RunRules::IsNestOfMarble(board, {9, 4}, blueNest));
    EXPECT_FALSE(RunRules::IsNestOfMarble(board, {9, 5}, blueNest));
    EXPECT_FALSE(RunRules::IsNestOfMarble(board, {9, 6}, blueNest));
    EXPECT_FALSE(RunRules::IsNestOfMarble(board, {9, 7}, blueNest));
}

// The guard's shortcuts (a hash for the board, a stretch without reactions compared only with first
// arrivals) must find exactly the first arrival whose cell, heading and whole board repeat an earlier
// one. Checked against a plain record of every full state, on random boards of every mirror kind and a
// worm hole pair, stepping as a run does; and the exhaustive check that a kind without a single
// predecessor gets must agree with the record too.
class LoopGuardRandomRuns : public ::testing::TestWithParam<bool> {};

// Plays each random board from every launch cell and asks the guard at each arrival that does not
// end the run. The expected answer comes from the set of full states, so the guard must neither
// miss the first repeat nor report one early.
TEST_P(LoopGuardRandomRuns, FindTheFirstRepeatedState) {
    const bool exhaustive = GetParam();
    // The fixed seed repeats the same trials on each execution, and both parameter values get the
    // same boards.
    std::mt19937 rng(616);
    int loops = 0, loopsAfterTurnsOrPushes = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        LevelData level;
        // 6 to 25 pieces on the inner cells 1 to 8. Several may fall on one cell, so a board can
        // end up with fewer. Kind 3 with last digit 1 is stored as 131.
        const int pieces = 6 + static_cast<int>(rng() % 20);
        for (int i = 0; i < pieces; ++i) {
            const int x = 1 + static_cast<int>(rng() % 8), y = 1 + static_cast<int>(rng() % 8);
            level.SetValueAt(
                x, y, 100 + 10 * static_cast<int>(rng() % MIRROR_KIND_COUNT) + static_cast<int>(rng() % 2));
        }
        // About half the boards get a pair of holes. Their y ranges, 1 to 4 and 5 to 8, do not
        // meet, so the two cannot share a cell.
        if (rng() % 2) {
            level.SetValueAt(1 + static_cast<int>(rng() % 8), 1 + static_cast<int>(rng() % 4), WORMHOLE);
            level.SetValueAt(1 + static_cast<int>(rng() % 8), 5 + static_cast<int>(rng() % 4), WORMHOLE);
        }
        const PlainBoard start(level);
        if (start.WormHoleCount() == 1) continue;
        for (const BoardIndex launch : RunRules::LaunchCells()) {
            PlainBoard board = start;
            // The marble goes on before the guard is reset, because ResetFor is given the board as
            // the run will start on it.
            board.SetAreaValue(MARBLE_RED, launch.x, launch.y);
            RunRules::LoopGuard guard;
            if (exhaustive)
                guard.Reset(true);
            else
                guard.ResetFor(board);
            std::set<std::vector<int>> seen;
            bool turnedOrPushed = false;  // a rotate or push changed the board: it may come back
            Directions heading = RunRules::StartDirection(launch);
            BoardIndex cell = launch;
            for (int step = 0; step < 100000; ++step) {
                // Next must not step off the board. Since arriving on a ring cell ends the run,
                // only a wrong start or heading could lead there.
                ASSERT_FALSE(RunRules::LeavesBoard(cell, heading));
                cell = RunRules::Next(cell, heading);
                const RunRules::Arrival arrival = RunRules::EvaluateArrival(board, cell, heading);
                if (arrival.action == ArrivalAction::FINISH || arrival.action == ArrivalAction::STUCK) break;
                // A state is the cell, the incoming heading and all value and POS bytes, taken
                // before the reaction. Leaving out the heading would make a mere crossing of the
                // marble's own path look like a loop.
                std::vector<int> state{cell.x, cell.y, static_cast<int>(heading)};
                state.insert(state.end(), board.ValueBytes(), board.ValueBytes() + PlainBoard::CELLS);
                state.insert(state.end(), board.PosBytes(), board.PosBytes() + PlainBoard::CELLS);
                // insert reports false in second when the state was already there, so this both
                // records the arrival and tells whether it repeats.
                const bool repeat = !seen.insert(state).second;
                ASSERT_EQ(guard.Repeats(board, cell, heading), repeat)
                    << "trial " << trial << " from (" << launch.x << ", " << launch.y << ") step " << step;
                if (repeat) {
                    ++loops;
                    loopsAfterTurnsOrPushes += turnedOrPushed;
                    break;
                }
                // The marble comes out at the other hole with its heading unchanged, and the next
                // round steps on from there. The entry has been recorded; the exit cell is not an
                // arrival of its own.
                if (arrival.action == ArrivalAction::WORM_HOLE) {
                    cell = RunRules::WormHoleExit(board, cell);
                    continue;
                }
                if (arrival.reaction != MirrorReaction::NONE) {
                    // The guard has to hear of the reaction while the board is still as the marble
                    // found it, hence before ApplyReaction.
                    guard.Reacting(board, arrival.reaction, cell, heading);
                    // A blocked push changes nothing, so only a real difference counts. Terminate
                    // and transparent reactions are left out because they cannot be undone: no
                    // reaction brings back a removed mirror or makes a static one transparent
                    // again.
                    const PlainBoard before = board;
                    RunRules::ApplyReaction(board, arrival.reaction, heading, cell);
                    turnedOrPushed = turnedOrPushed ||
                                     (!(before == board) && (arrival.reaction == MirrorReaction::ROTATE ||
                                                             arrival.reaction == MirrorReaction::MOVE));
                }
                // Taken over only now: the reaction above needs the heading the marble arrived
                // with, as a mirror is pushed that way and not along the reflected path.
                heading = arrival.heading;
            }
        }
    }
    // If no run looped, the guard could answer false throughout and still agree. These minimums
    // make sure that real repeats were compared, including ones after the board had changed.
    EXPECT_GT(loops, 60);
    EXPECT_GT(loopsAfterTurnsOrPushes, 20) << "loops through boards a rotate or push had left";
}

INSTANTIATE_TEST_SUITE_P(AsTheRunResetsIt, LoopGuardRandomRuns, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(AlwaysExhaustive, LoopGuardRandomRuns, ::testing::Values(true));
