#pragma once
// Whole runs without animation, over the rules of RunRules: one marble from its launch cell to where
// it stops, and a full placement launched marble by marble as the game does.
#include <span>
#include <string>
#include <vector>

#include "rules/PlainBoard.h"
#include "rules/RunRules.h"

// One marble of a placement: its colour code (41..47) and its launch cell.
struct Placement {
    int colour = 0;
    BoardIndex start;
    bool operator==(const Placement&) const = default;
};

enum class RunOutcome { NEST, FAIL, STUCK, LOOP };
const char* OutcomeName(RunOutcome outcome);  // "nest", "fail", "stuck", "loop"

// Outcome of a placement: solved, or how its first unsuccessful marble stopped. A loop fails the level
// as a wrong ring cell does.
enum class PlayResult { SOLVED, FAILED, STUCK };
const char* PlayResultName(PlayResult result);  // "solved", "failed", "stuck"

struct MarbleRunResult {
    RunOutcome outcome = RunOutcome::FAIL;
    BoardIndex end;
    int steps = 0;  // cells moved; the jump between worm holes is not a step
    RunRules::FailReason reason = RunRules::FailReason::RING;  // when outcome is FAIL or LOOP
};

// Runs one marble launched from `start` to its end, applying every reaction to the board. It always
// ends: in a nest, on a wrong ring cell, stuck, or on the first arrival that repeats an earlier one
// (LOOP, where the marble stands then). onArrive(BoardIndex) is told every cell the marble arrives on,
// the exit hole right after the entry hole. The launch cell is expected to hold the marble's colour
// code already, as in the game.
template <RunBoard B, class OnArrive>
MarbleRunResult RunMarble(B& board, int colour, BoardIndex start, OnArrive&& onArrive) {
    using RunRules::ArrivalAction;
    // One guard a thread, reused: a run then allocates nothing once the guard has grown.
    static thread_local RunRules::LoopGuard guard;
    guard.ResetFor(board);
    Directions heading = RunRules::StartDirection(start);
    BoardIndex cell = start;
    for (int steps = 1;; ++steps) {
        if (RunRules::LeavesBoard(cell, heading))
            return {RunOutcome::FAIL, cell, steps - 1, RunRules::FailReason::OFF_BOARD};
        cell = RunRules::Next(cell, heading);
        onArrive(cell);
        const RunRules::Arrival arrival = RunRules::EvaluateArrival(board, cell, heading);
        if (arrival.action != ArrivalAction::FINISH && guard.Repeats(board, cell, heading))
            return {RunOutcome::LOOP, cell, steps, RunRules::FailReason::LOOP};
        switch (arrival.action) {
            case ArrivalAction::FINISH: {
                const bool home = RunRules::IsNestOfMarble(board, cell, RunRules::TargetNestOf(colour));
                return {home ? RunOutcome::NEST : RunOutcome::FAIL, cell, steps,
                        RunRules::FailReasonAt(board, cell)};
            }
            case ArrivalAction::STUCK:
                return {RunOutcome::STUCK, cell, steps};
            case ArrivalAction::WORM_HOLE:
                cell = RunRules::WormHoleExit(board, cell);
                onArrive(cell);
                break;
            case ArrivalAction::CONTINUE:
                if (arrival.reaction != RunRules::MirrorReaction::NONE) {
                    guard.Reacting(board, arrival.reaction, cell, heading);
                    RunRules::ApplyReaction(board, arrival.reaction, heading, cell);
                }
                heading = arrival.heading;
                break;
        }
    }
}

template <RunBoard B>
MarbleRunResult RunMarble(B& board, int colour, BoardIndex start) {
    return RunMarble(board, colour, start, [](BoardIndex) {});
}

// Puts every marble's colour code on its launch cell, then launches them in order until one does not
// reach its nest. The board is left as the run left it. No allocation.
PlayResult PlayPlacement(PlainBoard& board, std::span<const Placement> placement);

// One launched marble of a recorded simulation. path starts with the launch cell.
struct MarbleRecord {
    int colour = 0;
    BoardIndex start;
    std::vector<BoardIndex> path;
    BoardIndex end;
    RunOutcome outcome = RunOutcome::FAIL;
    int steps = 0;                                             // as MarbleRunResult::steps
    RunRules::FailReason reason = RunRules::FailReason::RING;  // as MarbleRunResult::reason
};

struct SimulationResult {
    PlayResult result = PlayResult::SOLVED;
    std::vector<MarbleRecord> marbles;  // up to and including the marble that stopped the run
    PlainBoard board;                   // after the run
};

// PlayPlacement on a copy of the board, recording every marble's path.
SimulationResult SimulatePlacement(const PlainBoard& board, std::span<const Placement> placement);

// Why a placement cannot be played on this board (empty when it can): it must use exactly the
// level's marble colours, each on a distinct empty launch cell.
std::string CheckPlacement(const PlainBoard& board, std::span<const int> levelColours,
                           std::span<const Placement> placement);

// The stored solution as a placement, in launch order.
std::vector<Placement> PlacementFromSolution(const SolutionMap& solution);
