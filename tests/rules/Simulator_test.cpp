/*
 * Sends marbles over small hand-made boards and checks the path of a run, how it ends and what it
 * leaves of the mirrors. In a cell (x, y), x grows to the RIGHT and y grows UP, and a marble on an
 * edge starts away from that edge. The last digit of a mirror code is its POS: POS 0 turns RIGHT
 * to DOWN and UP to LEFT, POS 1 turns RIGHT to UP and DOWN to LEFT, and both work in reverse too.
 * Tests of whole placements go through Simulate; tests of single runs use Arrivals on a board that
 * carries reactions from one run to the next.
 */
#include "rules/Simulator.h"

#include <gtest/gtest.h>

#include "TestLevels.h"

using namespace ItemConstants;

namespace {

using Path = std::vector<BoardIndex>;

// The placement is in launch order. Going through this helper instead of calling SimulatePlacement
// directly gives a test the comparison of both paths for free, so a new reaction has to be added
// to both.
SimulationResult Simulate(const PlainBoard& board, std::vector<Placement> placement) {
    const SimulationResult recorded = SimulatePlacement(board, placement);
    // The fast path must agree with the recording one.
    PlainBoard fast = board;
    EXPECT_EQ(PlayPlacement(fast, placement), recorded.result);
    // Comparing the result alone would miss a mirror that reacted differently without changing
    // where the marbles end.
    EXPECT_EQ(fast, recorded.board);
    return recorded;
}

// Arrival cells of one marble run on the board, which keeps the reactions.
Path Arrivals(PlainBoard& board, int colour, BoardIndex start, MarbleRunResult* result = nullptr) {
    Path path;
    // The callback gets the cells the marble arrives on, so the start cell is missing here, while
    // the path of a recorded marble begins with it.
    const MarbleRunResult run = RunMarble(board, colour, start, [&](BoardIndex c) { path.push_back(c); });
    if (result) *result = run;
    return path;
}

}  // namespace

TEST(Simulator, StaticMirrorTurnsTheMarbleIntoItsNest) {
    const PlainBoard board = MakeBoard({{{4, 3}, 100}, {{4, 0}, NEST_BLUE}});
    const SimulationResult run = Simulate(board, {{MARBLE_BLUE, {0, 3}}});
    EXPECT_EQ(run.result, PlayResult::SOLVED);
    // An ASSERT, because marbles[0] below would read outside the vector if nothing had been
    // recorded.
    ASSERT_EQ(run.marbles.size(), 1u);
    EXPECT_EQ(run.marbles[0].path, (Path{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}, {4, 0}}));
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{4, 0}));
    EXPECT_EQ(run.marbles[0].outcome, RunOutcome::NEST);
    EXPECT_EQ(run.board.GetAreaValue(0, 3), MARBLE_BLUE) << "the start cell keeps the marble's code";

    PlainBoard again = board;
    // The path above has 8 cells with the start, and steps counts the 7 arrivals after it.
    EXPECT_EQ(RunMarble(again, MARBLE_BLUE, {0, 3}).steps, 7);
}

TEST(Simulator, AStraightRunSucceedsOnlyInTheNestOfItsColour) {
    struct Case {
        int endValue;
        RunOutcome expected;
    };
    // The marble starts on (0, 4) and crosses the empty row to (9, 4), so only the code of the end
    // cell differs between the cases. A WALL on the ring gives FAIL, unlike one on an inner cell,
    // which gives STUCK.
    for (const Case& c : {Case{NEST_BLUE, RunOutcome::NEST}, Case{NEST_RED, RunOutcome::FAIL},
                          Case{WALL, RunOutcome::FAIL}, Case{EMPTY, RunOutcome::FAIL}}) {
        const SimulationResult run = Simulate(MakeBoard({{{9, 4}, c.endValue}}), {{MARBLE_BLUE, {0, 4}}});
        EXPECT_EQ(run.marbles[0].outcome, c.expected) << "end cell code " << c.endValue;
        EXPECT_EQ(run.marbles[0].end, (BoardIndex{9, 4}));
    }
}

TEST(Simulator, ACornerStartFinishesOnTheNextRingCell) {
    PlainBoard board;
    MarbleRunResult run;
    // A marble from (0, 0) heads UP, and its first arrival (0, 1) is already a ring cell, which
    // ends the run after one step. CheckPlacement refuses corners, so this start is reached by
    // calling RunMarble directly.
    EXPECT_EQ(Arrivals(board, MARBLE_RED, {0, 0}, &run), (Path{{0, 1}}));
    EXPECT_EQ(run.outcome, RunOutcome::FAIL);
}

TEST(Simulator, TransparentMirrorLetsTheFirstMarbleThroughThenTurnsLikeAStaticOne) {
    // Code 141 is a transparent mirror with POS 1. The first marble crosses it heading RIGHT and
    // leaves a static mirror with the same POS, which turns the second from UP to RIGHT, so both
    // reach (9, 4).
    const PlainBoard board = MakeBoard({{{4, 4}, 141}, {{9, 4}, NEST_RED}});
    // Both red marbles end in the one red nest: the second is turned there by the mirror the first
    // crossed.
    const SimulationResult run = Simulate(board, {{MARBLE_RED, {0, 4}}, {MARBLE_RED, {4, 0}}});
    EXPECT_EQ(run.result, PlayResult::SOLVED);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{9, 4}));
    EXPECT_EQ(run.marbles[1].path,
              (Path{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}}));
    EXPECT_EQ(run.board.GetAreaValue(4, 4), MIRROR_STATIC);
    EXPECT_EQ(run.board.GetAreaPos(4, 4), 1);

    // With the order swapped, the marble from (4, 0) meets the mirror while it is still
    // transparent, goes straight on to the empty cell (4, 9) and fails.
    const SimulationResult reversed = Simulate(board, {{MARBLE_RED, {4, 0}}, {MARBLE_RED, {0, 4}}});
    EXPECT_EQ(reversed.result, PlayResult::FAILED);
    EXPECT_EQ(reversed.marbles[0].end, (BoardIndex{4, 9})) << "the first marble is not turned";
    EXPECT_EQ(reversed.marbles.size(), 1u) << "no marble after the one that failed";
}

TEST(Simulator, TerminateMirrorTurnsOneMarbleAndIsGoneForTheNext) {
    // POS 0 turns the first marble from RIGHT to DOWN, towards the nest on (4, 0). The second
    // comes down the same column and would be turned away if the mirror were still there.
    const PlainBoard board = MakeBoard({{{4, 4}, 120}, {{4, 0}, NEST_RED}});
    const SimulationResult run = Simulate(board, {{MARBLE_RED, {0, 4}}, {MARBLE_RED, {4, 9}}});
    EXPECT_EQ(run.result, PlayResult::SOLVED);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{4, 0}));
    EXPECT_EQ(run.marbles[1].end, (BoardIndex{4, 0})) << "the second marble crosses the emptied cell";
    EXPECT_EQ(run.board.GetAreaValue(4, 4), EMPTY);

    // Now the marble from (4, 9) is the one that meets the mirror, so it leaves the column and
    // never reaches the nest.
    const SimulationResult reversed = Simulate(board, {{MARBLE_RED, {4, 9}}, {MARBLE_RED, {0, 4}}});
    EXPECT_EQ(reversed.marbles[0].end, (BoardIndex{9, 4})) << "DOWN onto POS 0 turns RIGHT";
}

TEST(Simulator, RotateMirrorSendsTwoMarblesOfOneHeadingToOppositeSides) {
    // Both marbles head UP from (4, 0). POS 0 turns the first LEFT to (0, 4) and the mirror flips
    // to POS 1, which turns the second RIGHT to (9, 4) and flips it back to POS 0. Both runs must
    // use the same board object, or the second would meet POS 0 again.
    PlainBoard board = MakeBoard({{{4, 4}, 110}, {{0, 4}, NEST_BLUE}, {{9, 4}, NEST_BLUE}});
    MarbleRunResult first;
    MarbleRunResult second;
    Arrivals(board, MARBLE_BLUE, {4, 0}, &first);
    EXPECT_EQ(board.GetAreaPos(4, 4), 1);
    Arrivals(board, MARBLE_BLUE, {4, 0}, &second);
    EXPECT_EQ(first.end, (BoardIndex{0, 4}));
    EXPECT_EQ(second.end, (BoardIndex{9, 4}));
    EXPECT_EQ(board.GetAreaPos(4, 4), 0);
}

TEST(Simulator, PushedMirrorMeetsTheNextMarbleOnItsNewCell) {
    PlainBoard board = MakeBoard({{{3, 4}, 130}});
    MarbleRunResult run;
    // UP onto POS 0 turns LEFT; the mirror goes UP, the way the marble came.
    EXPECT_EQ(Arrivals(board, MARBLE_RED, {3, 0}, &run),
              (Path{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}));
    EXPECT_EQ(board.GetAreaValue(3, 5), MIRROR_MOVE);
    EXPECT_EQ(board.GetAreaValue(3, 4), EMPTY);
    // The cell the mirror left must have its POS cleared along with its value, because boards are
    // compared with both.
    EXPECT_EQ(board.GetAreaPos(3, 4), 0);

    // The mirror kept POS 0 when it moved, so it turns this marble from RIGHT to DOWN and is
    // itself pushed RIGHT, from (3, 5) to (4, 5).
    Arrivals(board, MARBLE_RED, {0, 5}, &run);
    EXPECT_EQ(run.end, (BoardIndex{3, 0})) << "turned DOWN on (3, 5), then across the cell the mirror left";
    EXPECT_EQ(board.GetAreaValue(4, 5), MIRROR_MOVE);
}

TEST(Simulator, BlockedPushLeavesTheMirrorToTurnTheNextMarbleAgain) {
    // In each case the marble comes from (0, 5) heading RIGHT, so the mirror would have to move
    // one cell to the RIGHT. From (8, 5) that would put it on the ring, and from (7, 5) the next
    // cell is occupied. The hole on (2, 2) only completes the pair and lies off the marble's way.
    for (const CellValues& cells : {CellValues{{{8, 5}, 130}},  // the inner edge ahead
                                    CellValues{{{7, 5}, 130}, {{8, 5}, 21}, {{2, 2}, 21}},  // a worm hole
                                    CellValues{{{7, 5}, 130}, {{8, 5}, 101}}}) {            // another mirror
        PlainBoard board = MakeBoard(cells);
        const PlainBoard before = board;
        MarbleRunResult first;
        MarbleRunResult second;
        Arrivals(board, MARBLE_RED, {0, 5}, &first);
        // A refused push must leave no trace on the board, otherwise the second marble could take
        // another way.
        EXPECT_EQ(board, before);
        Arrivals(board, MARBLE_RED, {0, 5}, &second);
        EXPECT_EQ(first.end, second.end);
        EXPECT_EQ(first.end.y, 0) << "turned DOWN by the push mirror";
    }
}

TEST(Simulator, WormHolesCarryTheMarbleBothWaysWithItsHeading) {
    PlainBoard board = MakeBoard({{{7, 3}, WORMHOLE}, {{2, 6}, WORMHOLE}});
    // Both holes appear in the path, the one entered and the one left, and the exit does not send
    // the marble back. It keeps its heading UP, so (2, 6) leads to (7, 3) and then to (7, 4).
    EXPECT_EQ(Arrivals(board, MARBLE_RED, {2, 0}), (Path{{2, 1},
                                                         {2, 2},
                                                         {2, 3},
                                                         {2, 4},
                                                         {2, 5},
                                                         {2, 6},
                                                         {7, 3},
                                                         {7, 4},
                                                         {7, 5},
                                                         {7, 6},
                                                         {7, 7},
                                                         {7, 8},
                                                         {7, 9}}));
    EXPECT_EQ(Arrivals(board, MARBLE_RED, {7, 0}),
              (Path{{7, 1}, {7, 2}, {7, 3}, {2, 6}, {2, 7}, {2, 8}, {2, 9}}));
}

TEST(Simulator, WormHoleExitNextToTheRingEndsTheRunThere) {
    const PlainBoard board = MakeBoard({{{6, 6}, WORMHOLE}, {{1, 5}, WORMHOLE}, {{0, 5}, NEST_PINK}});
    const SimulationResult run = Simulate(board, {{MARBLE_PINK, {9, 6}}});
    EXPECT_EQ(run.result, PlayResult::SOLVED);
    // The marble enters (6, 6) heading LEFT, leaves from (1, 5) and reaches the nest with one more
    // step.
    EXPECT_EQ(run.marbles[0].path, (Path{{9, 6}, {8, 6}, {7, 6}, {6, 6}, {1, 5}, {0, 5}}));
}

TEST(Simulator, AMarbleCanFailOnItsOwnStartCell) {
    // The transparent mirror lets the marble out and turns it home on the way back.
    const PlainBoard board = MakeBoard({{{1, 4}, 140}, {{3, 4}, 100}, {{3, 2}, 101}, {{1, 2}, 100}});
    // The mirrors turn the marble DOWN on (3, 4), LEFT on (3, 2) and UP on (1, 2). The mirror on
    // (1, 4) is static by then and turns it LEFT, onto its start cell, which holds the marble's
    // own code and is no nest.
    const SimulationResult run = Simulate(board, {{MARBLE_BLUE, {0, 4}}});
    EXPECT_EQ(run.result, PlayResult::FAILED);
    EXPECT_EQ(run.marbles[0].path,
              (Path{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {3, 3}, {3, 2}, {2, 2}, {1, 2}, {1, 3}, {1, 4}, {0, 4}}));
    EXPECT_EQ(run.marbles[0].outcome, RunOutcome::FAIL);
}

TEST(Simulator, AMarbleCirclingForeverLoopsAtItsFirstRepeatedArrivalAndFails) {
    // The first pass through the transparent corner closes the square behind the marble; it is back on
    // (3, 2) heading right on the same board one round later.
    const PlainBoard board =
        MakeBoard({{{2, 2}, 140}, {{5, 2}, 101}, {{5, 5}, 100}, {{2, 5}, 101}, {{9, 4}, NEST_GREEN}});
    const SimulationResult run = Simulate(board, {{MARBLE_GREEN, {0, 2}}, {MARBLE_GREEN, {0, 7}}});
    EXPECT_EQ(run.result, PlayResult::FAILED);
    ASSERT_EQ(run.marbles.size(), 1u) << "no marble after the loop";
    EXPECT_EQ(run.marbles[0].outcome, RunOutcome::LOOP);
    // The path ends on the second visit to (3, 2), not to (2, 2): the marble first reached (2, 2)
    // heading RIGHT and later heading DOWN, so that visit is no repeat. A visit repeats only when
    // cell, heading and board all match.
    EXPECT_EQ(run.marbles[0].path, (Path{{0, 2},
                                         {1, 2},
                                         {2, 2},
                                         {3, 2},
                                         {4, 2},
                                         {5, 2},
                                         {5, 3},
                                         {5, 4},
                                         {5, 5},
                                         {4, 5},
                                         {3, 5},
                                         {2, 5},
                                         {2, 4},
                                         {2, 3},
                                         {2, 2},
                                         {3, 2}}));
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{3, 2}));
}

TEST(Simulator, AWormHoleExitPointingOffTheBoardFailsOnTheExit) {
    // Entering (4, 5) heading left carries the marble to the hole on (0, 2), whose next cell is off.
    const PlainBoard board = MakeBoard({{{4, 5}, WORMHOLE}, {{0, 2}, WORMHOLE}, {{4, 9}, NEST_RED}});
    const SimulationResult run = Simulate(board, {{MARBLE_RED, {9, 5}}});
    EXPECT_EQ(run.result, PlayResult::FAILED);
    EXPECT_EQ(run.marbles[0].outcome, RunOutcome::FAIL);
    // A step LEFT from (0, 2) would give x = -1, so the run has to end on the exit cell before
    // that cell is read.
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{0, 2}));
    EXPECT_EQ(run.marbles[0].path, (Path{{9, 5}, {8, 5}, {7, 5}, {6, 5}, {5, 5}, {4, 5}, {0, 2}}));
}

TEST(Simulator, AWallOnAnInnerCellStopsTheMarbleAndTheRun) {
    const PlainBoard board = MakeBoard({{{4, 4}, WALL}, {{9, 4}, NEST_RED}, {{9, 6}, NEST_RED}});
    const SimulationResult run = Simulate(board, {{MARBLE_RED, {0, 4}}, {MARBLE_RED, {0, 6}}});
    // STUCK is a result of its own, apart from FAILED, and it ends the placement just the same:
    // the second marble has a free way to (9, 6) but is not launched.
    EXPECT_EQ(run.result, PlayResult::STUCK);
    ASSERT_EQ(run.marbles.size(), 1u);
    EXPECT_EQ(run.marbles[0].outcome, RunOutcome::STUCK);
    EXPECT_EQ(run.marbles[0].end, (BoardIndex{4, 4}));
    EXPECT_EQ(run.board.GetAreaValue(0, 6), MARBLE_RED)
        << "every marble stands on the board before the launch";
}

TEST(Simulator, CheckPlacementRefusesWhatThePlayerCouldNotPlace) {
    const PlainBoard board = MakeBoard({{{9, 4}, NEST_RED}, {{0, 2}, WALL}});
    const std::vector<int> colours = {MARBLE_RED, MARBLE_BLUE};
    struct Case {
        std::vector<Placement> placement;
        const char* fragment;  // empty: accepted
    };
    // The first two cases hold the same marbles in opposite launch order, and both are accepted,
    // so colours are compared as a collection and not by position. Messages count marbles from 1,
    // and a cell off the board such as (10, 4) gets the same answer as an inner one.
    const Case cases[] = {
        {{{MARBLE_RED, {0, 4}}, {MARBLE_BLUE, {4, 0}}}, ""},
        {{{MARBLE_BLUE, {4, 0}}, {MARBLE_RED, {0, 4}}}, ""},
        {{{MARBLE_RED, {0, 4}}}, "the level's marbles are 41 44, the placement has 41"},
        {{{MARBLE_RED, {0, 4}}, {MARBLE_RED, {4, 0}}}, "the placement has 41 41"},
        {{{MARBLE_RED, {0, 4}}, {MARBLE_BLUE, {0, 0}}}, "marble 2: (0, 0) is a corner"},
        {{{MARBLE_RED, {3, 4}}, {MARBLE_BLUE, {4, 0}}}, "marble 1: (3, 4) is not an edge cell"},
        {{{MARBLE_RED, {0, 4}}, {MARBLE_BLUE, {10, 4}}}, "(10, 4) is not an edge cell"},
        {{{MARBLE_RED, {9, 4}}, {MARBLE_BLUE, {4, 0}}}, "marble 1: (9, 4) is not empty"},
        {{{MARBLE_RED, {0, 2}}, {MARBLE_BLUE, {4, 0}}}, "(0, 2) is not empty"},
        {{{MARBLE_RED, {0, 4}}, {MARBLE_BLUE, {0, 4}}}, "marble 2: (0, 4) is taken by marble 1"},
        {{{MARBLE_RED, {0, 4}}, {48, {4, 0}}}, "48 is not a marble colour"},
    };
    for (const Case& c : cases) {
        const std::string fault = CheckPlacement(board, colours, c.placement);
        // Accepted placements need their own check, because searching for an empty fragment
        // succeeds in any string and would hide a fault.
        if (*c.fragment == '\0') {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_NE(fault.find(c.fragment), std::string::npos) << fault;
        }
    }
}

TEST(Simulator, PlacementFromSolutionFollowsTheLaunchOrder) {
    // A stored marble value is its colour times 10 plus its launch number: 412 is colour 41
    // launched second. The cells are listed out of launch order, so the result has to be sorted by
    // that last digit.
    const LevelData level = MakeLevel({{{9, 2}, 412}, {{0, 2}, 441}, {{2, 0}, 433}});
    EXPECT_EQ(PlacementFromSolution(CreateOriginalSolution(level)),
              (std::vector<Placement>{{MARBLE_BLUE, {0, 2}}, {MARBLE_RED, {9, 2}}, {MARBLE_GREEN, {2, 0}}}));
}
