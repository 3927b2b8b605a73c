/*
 * Searches marble placements depth first. ForEachSuccess launches each candidate marble on a copy
 * of the board and hands each board whose marble reached its nest to a visitor, which goes one
 * depth deeper. Find stops at the first full placement and remembers boards without a solution;
 * Count visits all of them and remembers a result per board. Each FindOne or CountAll builds a new
 * Impl, which clears the solver's statistics, so Stats() describes the latest call.
 */
#include "rules/Solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int COLOURS = ItemConstants::MARBLE_PINK - ItemConstants::MARBLE_RED + 1;

// The whole search state: codes and orientations of every cell. The remaining marbles follow from it
// (the level's colours minus the codes on launch cells), and so does the depth.
struct BoardKey {
    std::array<int8_t, 2 * PlainBoard::CELLS> bytes;
    bool operator==(const BoardKey&) const = default;
};

struct BoardKeyHash {
    size_t operator()(const BoardKey& key) const {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (int8_t b : key.bytes)
            h = (h ^ static_cast<uint8_t>(b)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

BoardKey KeyOf(const PlainBoard& board) {
    BoardKey key;
    // Orientations belong in the key as well as codes: two boards with the same items but a mirror
    // turned differently are different search states.
    std::memcpy(key.bytes.data(), board.ValueBytes(), PlainBoard::CELLS);
    std::memcpy(key.bytes.data() + PlainBoard::CELLS, board.PosBytes(), PlainBoard::CELLS);
    return key;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    // Compares against the room left, because the sum itself would wrap: with b = 2 the limit is
    // max - 2, so a = max - 1 gives max.
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

double Bits(double chance) {
    if (chance >= 1) return 0;
    // A chance of 1/8 gives 3 bits; a chance of 0, meaning no solution, gives infinity instead of
    // a logarithm of zero.
    return chance > 0 ? -std::log2(chance) : std::numeric_limits<double>::infinity();
}

}  // namespace

Difficulty SuggestedBadge(double difficulty) {
    // Calibrated on the packaged levels: one or two marbles on plain paths are easy, a trap or a full
    // row of marbles is not.
    if (difficulty < 4) return Difficulty::EASY;
    // With searchBits 12 and planBits 1 the figure is 12 / 4 + 2 = 5, which lands here. An
    // unsolvable level has an infinite figure and falls through to HARD.
    if (difficulty < 8) return Difficulty::NORMAL;
    return Difficulty::HARD;
}

struct Solver::Impl {
    struct Node {
        uint64_t count = 0;
        double randomChance = 0;
        double informedChance = 0;
    };

    Solver& solver;
    const int marbles;
    const std::array<BoardIndex, RunRules::LAUNCH_CELL_COUNT> launchCells = RunRules::LaunchCells();
    // Marbles still to place, by colour code minus MARBLE_RED. ForEachSuccess lowers and restores
    // an entry around each visit, so it matches the current board at any depth.
    std::array<int, COLOURS> remaining{};
    std::vector<Placement> chosen;
    std::unordered_map<BoardKey, Node, BoardKeyHash> counted;
    std::unordered_set<BoardKey, BoardKeyHash> deadBoards;

    explicit Impl(Solver& s) : solver(s), marbles(static_cast<int>(s.colours.size())) {
        for (int c : s.colours) {
            if (c >= ItemConstants::MARBLE_RED && c <= ItemConstants::MARBLE_PINK) {
                ++remaining[c - ItemConstants::MARBLE_RED];
            }
        }
        solver.stats = {};
        // Sized once for the whole search, so references into depths stay valid during the
        // recursion.
        solver.stats.depths.assign(static_cast<size_t>(marbles), {});
    }

    // Calls visit(colour, cell, boardAfterRun) for every remaining colour and free launch cell whose
    // marble reaches its nest; failures are counted as dead ends. visit returns false to stop.
    template <class Visit>
    bool ForEachSuccess(const PlainBoard& current, int depth, Visit&& visit) {
        SolverDepthStats& here = solver.stats.depths[static_cast<size_t>(depth)];
        // Walks colours, not single marbles: two red marbles left give one red candidate per cell,
        // so swapping them does not count as another solution.
        for (int c = 0; c < COLOURS; ++c) {
            if (remaining[c] == 0) continue;
            const int colour = ItemConstants::MARBLE_RED + c;
            for (BoardIndex cell : launchCells) {
                if (current.GetAreaValue(cell.x, cell.y) != ItemConstants::EMPTY) continue;
                ++here.runs;
                ++solver.stats.runs;
                PlainBoard next = current;
                next.SetAreaValue(colour, cell.x, cell.y);
                const RunOutcome outcome = RunMarble(next, colour, cell).outcome;
                if (outcome != RunOutcome::NEST) {
                    ++here.deadEnds;
                    if (outcome == RunOutcome::LOOP) ++solver.stats.loops;
                    continue;
                }
                // The marble is spent while the visitor recurses and is given back before goOn is
                // tested, so stopping early also leaves the counts balanced.
                --remaining[c];
                const bool goOn = visit(colour, cell, next);
                ++remaining[c];
                if (!goOn) return false;
            }
        }
        return true;
    }

    bool Find(const PlainBoard& current, int depth) {
        // Also keeps depth within stats.depths, which has one entry per marble. With no marbles
        // the search succeeds at once with an empty placement.
        if (depth == marbles) return true;
        const BoardKey key = KeyOf(current);
        if (deadBoards.contains(key)) {
            ++solver.stats.memoHits;
            return false;
        }
        ++solver.stats.boardsExpanded;
        ++solver.stats.depths[static_cast<size_t>(depth)].boards;
        bool found = false;
        ForEachSuccess(current, depth, [&](int colour, BoardIndex cell, const PlainBoard& next) {
            // Pushed before the recursion so that on success chosen holds the whole path in launch
            // order; a failed branch removes its own entry.
            chosen.push_back({colour, cell});
            if (Find(next, depth + 1)) {
                found = true;
                return false;
            }
            chosen.pop_back();
            ++solver.stats.depths[static_cast<size_t>(depth)].traps;
            return true;
        });
        if (!found) deadBoards.insert(key);
        return found;
    }

    Node Count(const PlainBoard& current, int depth) {
        if (depth == marbles) return {1, 1, 1};
        const BoardKey key = KeyOf(current);
        if (const auto it = counted.find(key); it != counted.end()) {
            ++solver.stats.memoHits;
            return it->second;
        }
        ++solver.stats.boardsExpanded;
        SolverDepthStats& here = solver.stats.depths[static_cast<size_t>(depth)];
        ++here.boards;
        // here.runs adds up over all boards of this depth, so this board's share is a difference.
        // The recursion adds runs only to deeper entries and cannot disturb it.
        const uint64_t runsBefore = here.runs;
        Node node;
        uint64_t successes = 0;
        double randomSum = 0;
        double informedSum = 0;
        ForEachSuccess(current, depth, [&](int, BoardIndex, const PlainBoard& next) {
            const Node child = Count(next, depth + 1);
            ++successes;
            if (child.count == 0) ++solver.stats.depths[static_cast<size_t>(depth)].traps;
            node.count = SaturatingAdd(node.count, child.count);
            randomSum += child.randomChance;
            informedSum += child.informedChance;
            return true;
        });
        const uint64_t candidates = here.runs - runsBefore;
        // Failed runs add 0 to the sum but count as candidates. With 6 candidates, 2 of them
        // successful and leading to chances 1 and 0, randomChance is 1/6 and informedChance is
        // 1/2.
        if (candidates > 0) node.randomChance = randomSum / static_cast<double>(candidates);
        if (successes > 0) node.informedChance = informedSum / static_cast<double>(successes);
        counted.emplace(key, node);
        return node;
    }
};

Solver::Solver(const PlainBoard& startBoard, std::vector<int> marbleColours)
    : board(startBoard), colours(std::move(marbleColours)) {}

std::optional<std::vector<Placement>> Solver::FindOne() {
    Impl impl(*this);
    if (!impl.Find(board, 0)) return std::nullopt;
    return impl.chosen;
}

uint64_t Solver::CountAll() {
    Impl impl(*this);
    const Impl::Node root = impl.Count(board, 0);
    // Must follow the construction of Impl, which resets stats. FindOne leaves both figures at 0.
    stats.searchBits = Bits(root.randomChance);
    stats.planBits = Bits(root.informedChance);
    return root.count;
}
