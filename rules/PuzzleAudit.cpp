/*
 * Measures a level in two passes that begin from the same start board. The first recursively tries
 * each colour still left on each empty launch cell, putting down one marble at a time, and yields
 * the solution count and the straight-shot flag within the run budget. The second replays the
 * stored solution on a single board that carries its changes from marble to marble, and yields the
 * other figures; the budget does not limit it.
 */
#include "rules/PuzzleAudit.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <string>
#include <unordered_map>

#include "rules/MirrorKinds.h"

namespace {

using namespace ItemConstants;
constexpr int COLOURS = MARBLE_PINK - MARBLE_RED + 1;

// Both halves have a fixed length, so codes and orientations cannot run into each other. The worm
// hole records stay out because no run changes them.
std::string KeyOf(const PlainBoard& board) {
    std::string key(reinterpret_cast<const char*>(board.ValueBytes()), PlainBoard::CELLS);
    key.append(reinterpret_cast<const char*>(board.PosBytes()), PlainBoard::CELLS);
    return key;
}

// Depth-first over every launch that reaches its nest; boards reached twice at the same depth share
// their count, as they hold the same remaining marbles.
struct Walker {
    const int marbles;
    const uint64_t budget;
    const std::array<BoardIndex, RunRules::LAUNCH_CELL_COUNT> launchCells = RunRules::LaunchCells();
    std::array<int, COLOURS> remaining{};
    std::unordered_map<std::string, uint64_t> memo;
    uint64_t runs = 0;
    bool aborted = false;
    bool straightShot = false;

    uint64_t Count(const PlainBoard& board, int depth) {
        if (depth == marbles) return 1;
        std::string key = KeyOf(board);
        if (const auto it = memo.find(key); it != memo.end()) return it->second;
        uint64_t total = 0;
        for (int c = 0; c < COLOURS; ++c) {
            if (remaining[c] == 0) continue;
            const int colour = MARBLE_RED + c;
            for (BoardIndex cell : launchCells) {
                if (board.GetAreaValue(cell.x, cell.y) != EMPTY) continue;
                // With a budget of 2 the third launch aborts. The zero then passes up through
                // every caller, so a walk cut short reports 0 solutions, not a partial count.
                if (++runs > budget) {
                    aborted = true;
                    return 0;
                }
                // Each launch works on its own copy, so the next cell and colour start from the
                // unchanged board.
                PlainBoard next = board;
                next.SetAreaValue(colour, cell.x, cell.y);
                int turns = 0;
                const auto onArrive = [&](BoardIndex at) {
                    if (IsTurningMirrorCode(next.GetAreaValue(at.x, at.y))) ++turns;
                };
                if (RunMarble(next, colour, cell, onArrive).outcome != RunOutcome::NEST) continue;
                --remaining[c];
                const uint64_t child = Count(next, depth + 1);
                ++remaining[c];
                if (aborted) return 0;
                // An unturned marble counts only if the rest can be finished from here. A memoised
                // child needs no second walk, as its first one already set the flag for its own
                // launches.
                if (child > 0 && turns == 0) straightShot = true;
                // Saturates at the maximum instead of wrapping round to a small count.
                total = total > std::numeric_limits<uint64_t>::max() - child
                            ? std::numeric_limits<uint64_t>::max()
                            : total + child;
            }
        }
        // Reached only with a full total, since an aborted walk returns earlier; the memo
        // therefore holds no partial counts.
        memo.emplace(std::move(key), total);
        return total;
    }
};

}  // namespace

PuzzleAudit AuditLevel(const LevelData& level, uint64_t runBudget) {
    PuzzleAudit audit;
    const PlainBoard start(level);
    const std::vector<int> colours = LevelMarbleColours(level);

    // Filled by position, so marbles and budget must remain the first two fields.
    Walker walker{static_cast<int>(colours.size()), runBudget};
    for (int c : colours)
        ++walker.remaining[c - MARBLE_RED];
    audit.solutions = walker.Count(start, 0);
    audit.complete = !walker.aborted;
    audit.straightShot = walker.straightShot;

    // The stored solution, marble by marble, all marbles standing on the board as in the game.
    const std::vector<Placement> placement = PlacementFromSolution(CreateOriginalSolution(level));
    PlainBoard board = start;
    for (const Placement& p : placement)
        board.SetAreaValue(p.colour, p.start.x, p.start.y);
    // Inner cells altered by earlier runs. A mark stays even if a later run restores the cell.
    std::array<bool, PlainBoard::CELLS> changed{};
    std::set<int> metCells;
    std::set<int> kinds;
    audit.fewestTurns = std::numeric_limits<int>::max();
    for (const Placement& p : placement) {
        const PlainBoard before = board;
        int turns = 0;
        const auto onArrive = [&](BoardIndex at) {
            const int v = board.GetAreaValue(at.x, at.y);
            const int slot = at.y * AreaConstants::WIDTH + at.x;
            if (IsMirrorCode(v)) {
                metCells.insert(slot);
                kinds.insert(v);
            }
            if (IsTurningMirrorCode(v)) ++turns;
            if (v == WORMHOLE) audit.usesWormHole = true;
            if (changed[static_cast<size_t>(slot)]) ++audit.interactions;
        };
        const MarbleRunResult run = RunMarble(board, p.colour, p.start, onArrive);
        // Taken before the outcome is checked, so a marble that misses its nest still counts here,
        // though it ends the replay.
        audit.fewestTurns = std::min(audit.fewestTurns, turns);
        if (run.outcome != RunOutcome::NEST) break;
        // Marked only after the run, so a marble's own changes are not counted as its
        // interactions.
        for (int x = 1; x < AreaConstants::WIDTH - 1; ++x) {
            for (int y = 1; y < AreaConstants::HEIGHT - 1; ++y) {
                if (before.GetAreaValue(x, y) != board.GetAreaValue(x, y) ||
                    before.GetAreaPos(x, y) != board.GetAreaPos(x, y)) {
                    changed[static_cast<size_t>(y) * AreaConstants::WIDTH + x] = true;
                }
            }
        }
    }
    if (placement.empty()) audit.fewestTurns = 0;
    audit.mirrorsMet = static_cast<int>(metCells.size());
    for (int x = 1; x < AreaConstants::WIDTH - 1; ++x) {
        for (int y = 1; y < AreaConstants::HEIGHT - 1; ++y) {
            if (IsMirrorCode(start.GetAreaValue(x, y)) && !metCells.contains(y * AreaConstants::WIDTH + x)) {
                ++audit.mirrorsUnused;
            }
        }
    }
    audit.kindsMet.assign(kinds.begin(), kinds.end());
    return audit;
}
