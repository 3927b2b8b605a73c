/*
 * Plays a whole placement by putting every marble on the board first and then running them one by
 * one on that same board. Mirrors changed by one marble stay changed for the next, so launch order
 * matters, and the first marble that misses its nest ends the play. One variant only returns the
 * verdict, the other records each path on a copy. The play functions do no checking themselves, so
 * a placement from outside should pass CheckPlacement first.
 */
#include "rules/Simulator.h"

#include <algorithm>

namespace {

// Both callers pass only outcomes other than NEST, because one marble reaching its nest does not
// yet solve the placement.
PlayResult ResultOf(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::NEST:
            return PlayResult::SOLVED;
        case RunOutcome::FAIL:
        case RunOutcome::LOOP:
            return PlayResult::FAILED;
        case RunOutcome::STUCK:
            return PlayResult::STUCK;
    }
    return PlayResult::FAILED;
}

std::string CellText(BoardIndex c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// Runs before the first launch, so a marble can fail by ending on the launch cell of one that has
// not started yet.
void PutMarbles(PlainBoard& board, std::span<const Placement> placement) {
    for (const Placement& p : placement)
        board.SetAreaValue(p.colour, p.start.x, p.start.y);
}

}  // namespace

const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::NEST:
            return "nest";
        case RunOutcome::FAIL:
            return "fail";
        case RunOutcome::STUCK:
            return "stuck";
        case RunOutcome::LOOP:
            return "loop";
    }
    return "?";
}

const char* PlayResultName(PlayResult result) {
    switch (result) {
        case PlayResult::SOLVED:
            return "solved";
        case PlayResult::FAILED:
            return "failed";
        case PlayResult::STUCK:
            return "stuck";
    }
    return "?";
}

// Changes the caller's board, so replaying needs a fresh copy. An empty placement counts as
// solved.
PlayResult PlayPlacement(PlainBoard& board, std::span<const Placement> placement) {
    PutMarbles(board, placement);
    for (const Placement& p : placement) {
        const MarbleRunResult run = RunMarble(board, p.colour, p.start);
        if (run.outcome != RunOutcome::NEST) return ResultOf(run.outcome);
    }
    return PlayResult::SOLVED;
}

SimulationResult SimulatePlacement(const PlainBoard& board, std::span<const Placement> placement) {
    SimulationResult result;
    result.board = board;
    PutMarbles(result.board, placement);
    for (const Placement& p : placement) {
        // The reference stays valid because nothing else is appended to the vector during this
        // pass.
        MarbleRecord& record = result.marbles.emplace_back();
        record.colour = p.colour;
        record.start = p.start;
        // RunMarble reports only cells arrived on, so the launch cell is added here.
        record.path.push_back(p.start);
        const MarbleRunResult run =
            RunMarble(result.board, p.colour, p.start, [&](BoardIndex cell) { record.path.push_back(cell); });
        record.end = run.end;
        record.outcome = run.outcome;
        record.steps = run.steps;
        // Has meaning only for FAIL or LOOP: a marble in its own nest also carries WRONG_NEST, as
        // the reason is read from the cell's code alone.
        record.reason = run.reason;
        if (run.outcome != RunOutcome::NEST) {
            result.result = ResultOf(run.outcome);
            break;
        }
    }
    return result;
}

std::string CheckPlacement(const PlainBoard& board, std::span<const int> levelColours,
                           std::span<const Placement> placement) {
    for (size_t i = 0; i < placement.size(); ++i) {
        const Placement& p = placement[i];
        if (p.colour < ItemConstants::MARBLE_RED || p.colour > ItemConstants::MARBLE_PINK) {
            return "marble " + std::to_string(i + 1) + ": " + std::to_string(p.colour) +
                   " is not a marble colour";
        }
        // Both tests are needed: (0, 12) passes the ring test on x = 0 alone, and the board lookup
        // below must not get a cell outside the arrays.
        if (!RunRules::IsOnBoard(p.start) || !RunRules::IsOnRing(p.start)) {
            return "marble " + std::to_string(i + 1) + ": " + CellText(p.start) + " is not an edge cell";
        }
        if (RunRules::IsCorner(p.start)) {
            return "marble " + std::to_string(i + 1) + ": " + CellText(p.start) + " is a corner";
        }
        if (board.GetAreaValue(p.start.x, p.start.y) != ItemConstants::EMPTY) {
            return "marble " + std::to_string(i + 1) + ": " + CellText(p.start) + " is not empty";
        }
        // The board does not hold this placement's marbles yet, so a shared launch cell shows up
        // only by comparing with the earlier entries.
        for (size_t j = 0; j < i; ++j) {
            if (placement[j].start == p.start) {
                return "marble " + std::to_string(i + 1) + ": " + CellText(p.start) + " is taken by marble " +
                       std::to_string(j + 1);
            }
        }
    }
    std::vector<int> wanted(levelColours.begin(), levelColours.end());
    std::vector<int> given;
    for (const Placement& p : placement)
        given.push_back(p.colour);
    // Sorting makes the comparison ignore launch order but still count duplicates: 43, 41, 41
    // matches a level with 41, 41, 43, while 41, 43, 43 does not.
    std::sort(wanted.begin(), wanted.end());
    std::sort(given.begin(), given.end());
    if (wanted != given) {
        std::string text = "the level's marbles are";
        for (int c : wanted)
            text += " " + std::to_string(c);
        text += ", the placement has";
        if (given.empty()) text += " none";
        for (int c : given)
            text += " " + std::to_string(c);
        return text;
    }
    return {};
}

std::vector<Placement> PlacementFromSolution(const SolutionMap& solution) {
    std::vector<Placement> placement;
    // Launch order is the map's iteration order; marbleIndex is used unchanged as the colour code.
    for (const auto& [key, entry] : solution) {
        placement.push_back(
            {entry.marbleIndex, {static_cast<int>(entry.AreaIndex.x), static_cast<int>(entry.AreaIndex.y)}});
    }
    return placement;
}
