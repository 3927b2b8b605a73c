/*
 * Searches depth-first through the launches of a level's marbles: each step puts one remaining
 * colour on a free launch cell and runs it on a copy of the board. A run that reaches its nest
 * hands the changed board to the next depth, and other runs end their branch. One search stops at
 * the first complete sequence or at a run limit, the other goes through all of them and folds
 * counts, chances and placements back up from the finished boards. Both remember boards already
 * searched, as different launch orders can lead to the same one. Each call builds a fresh Impl,
 * which resets the solver's statistics and then fills them.
 */
#include "rules/Solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

// With codes 41..47 this is 7. Per-colour arrays are indexed by the code minus MARBLE_RED.
constexpr int COLOURS = ItemConstants::MARBLE_PINK - ItemConstants::MARBLE_RED + 1;

// The whole search state: codes and orientations of every cell. The remaining marbles follow from it
// (the level's colours minus the codes on launch cells), and so does the depth.
struct BoardKey {
    // Cell codes fill the first half, orientations the second.
    std::array<int8_t, std::size_t{2} * PlainBoard::CELLS> bytes;
    bool operator==(const BoardKey&) const = default;
};

// Equal hashes are still told apart by BoardKey's comparison, so a collision costs time but never
// mixes up two boards.
struct BoardKeyHash {
    size_t operator()(const BoardKey& key) const {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (int8_t b : key.bytes)
            h = (h ^ static_cast<uint8_t>(b)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

BoardKey KeyOf(const PlainBoard& board) {
    // Left uninitialised because the two copies below fill both halves completely.
    BoardKey key;
    std::memcpy(key.bytes.data(), board.ValueBytes(), PlainBoard::CELLS);
    std::memcpy(key.bytes.data() + PlainBoard::CELLS, board.PosBytes(), PlainBoard::CELLS);
    return key;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    // Comparing with max - b keeps the test itself from overflowing. A wrapped sum could come out
    // as 0, which Count reads as "no solution".
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// Turns a chance into bits: 1/8 gives 3, certainty gives 0 and an impossible result gives
// infinity.
double Bits(double chance) {
    if (chance >= 1) return 0;
    return chance > 0 ? -std::log2(chance) : std::numeric_limits<double>::infinity();
}

}  // namespace

Difficulty SuggestedBadge(double difficulty) {
    // Calibrated on the packaged levels: one or two marbles on plain paths are easy, a trap or a full
    // row of marbles is not.
    if (difficulty < 4) return Difficulty::EASY;
    // The bounds belong to the harder badge: exactly 4 is NORMAL, exactly 8 is HARD, and so is
    // infinity.
    if (difficulty < 8) return Difficulty::NORMAL;
    return Difficulty::HARD;
}

namespace {

// The (colour, cell) set of a finished placement: each launch cell's colour, three bits a cell.
struct AssignmentKey {
    uint64_t low = 0;
    uint64_t high = 0;
    bool operator==(const AssignmentKey&) const = default;
    // Any strict order that agrees with == would do; Merge needs one to keep its lists sorted and
    // free of duplicates.
    bool operator<(const AssignmentKey& other) const {
        return high != other.high ? high < other.high : low < other.low;
    }
};

// Marks a node without solutions. It is INT_MAX, so nothing may be added to it; Count skips such
// children before its sum.
constexpr int NO_SOLUTION = std::numeric_limits<int>::max();

int SlotOf(BoardIndex cell) {
    return cell.y * AreaConstants::WIDTH + cell.x;
}

}  // namespace

struct Solver::Impl {
    struct Node {
        // Counts launch sequences, so one set of colours and cells playable in two orders counts
        // twice here but once in assignments. Stays at the maximum instead of wrapping.
        uint64_t count = 0;
        double randomChance = 0;
        double informedChance = 0;
        std::array<double, MECHANIC_COUNT> usingMechanic{};
        // Over the solutions from this board, the smallest number of marbles that would not reach
        // their nest if launched alone on the untouched board.
        int fewestNeeding = NO_SOLUTION;
        std::vector<AssignmentKey> assignments;  // ascending, at most ASSIGNMENT_LIMIT
        bool saturated = false;
    };

    Solver& solver;
    const int marbles;
    uint64_t maxRuns = UINT64_MAX;
    const std::array<BoardIndex, RunRules::LAUNCH_CELL_COUNT> launchCells = RunRules::LaunchCells();
    // Marbles still to launch, by colour. Identical marbles share one counter, so swapping two of
    // them is not counted as another solution.
    std::array<int, COLOURS> remaining{};
    std::vector<Placement> chosen;
    std::unordered_map<BoardKey, Node, BoardKeyHash> counted;
    std::unordered_map<BoardKey, Node, BoardKeyHash> finished;
    std::unordered_set<BoardKey, BoardKeyHash> deadBoards;
    std::array<std::array<bool, PlainBoard::CELLS>, COLOURS> soloNest{};
    std::array<std::array<bool, PlainBoard::CELLS>, COLOURS> inSolution{};

    explicit Impl(Solver& s) : solver(s), marbles(static_cast<int>(s.colours.size())) {
        // A colour outside the range is left out of remaining but still counts in marbles, so the
        // final depth is then out of reach and no solution is found.
        for (int c : s.colours) {
            if (c >= ItemConstants::MARBLE_RED && c <= ItemConstants::MARBLE_PINK) {
                ++remaining[c - ItemConstants::MARBLE_RED];
            }
        }
        solver.stats = {};
        // One entry for each launch depth, 0 to marbles - 1. Find and Count therefore test for
        // depth == marbles before they index it.
        solver.stats.depths.assign(static_cast<size_t>(marbles), {});
    }

    AssignmentKey AssignmentOf(const PlainBoard& finishedBoard) const {
        AssignmentKey key;
        for (size_t i = 0; i < launchCells.size(); ++i) {
            const int v = finishedBoard.GetAreaValue(launchCells[i].x, launchCells[i].y);
            const bool marble = v >= ItemConstants::MARBLE_RED && v <= ItemConstants::MARBLE_PINK;
            // 0 means no marble and 1..7 the colour, so a code fits three bits: 41 gives 1, 47
            // gives 7.
            const auto code = static_cast<uint64_t>(marble ? v - ItemConstants::MARBLE_RED + 1 : 0);
            // 21 cells of three bits take 63 bits of low; cell 21 starts again at bit 0 of high.
            if (i < 21) {
                key.low |= code << (3 * i);
            } else {
                key.high |= code << (3 * (i - 21));
            }
        }
        return key;
    }

    // Each remaining colour alone on each free launch cell of the untouched board.
    void RunSolo(const PlainBoard& untouched) {
        for (int c = 0; c < COLOURS; ++c) {
            if (remaining[c] == 0) continue;
            const int colour = ItemConstants::MARBLE_RED + c;
            for (BoardIndex cell : launchCells) {
                if (untouched.GetAreaValue(cell.x, cell.y) != ItemConstants::EMPTY) continue;
                PlainBoard alone = untouched;
                alone.SetAreaValue(colour, cell.x, cell.y);
                MechanicMask mask = 0;
                // The callback runs before the arrival's reaction is applied, so the mask records
                // the code the marble met, not what the reaction left there.
                const bool nest = RunMarble(alone, colour, cell, [&](BoardIndex at) {
                                      mask |= MaskOf(alone.GetAreaValue(at.x, at.y));
                                  }).outcome == RunOutcome::NEST;
                soloNest[static_cast<size_t>(c)][static_cast<size_t>(SlotOf(cell))] = nest;
                solver.stats.solo.push_back({colour, cell, nest, mask});
            }
        }
    }

    // A negative index means the code belongs to no mechanic and adds no bit; it must not reach
    // the shift.
    static MechanicMask MaskOf(int code) {
        const int m = MechanicOfCode(code);
        return m < 0 ? MechanicMask{0} : static_cast<MechanicMask>(1u << m);
    }

    // Calls visit(colour, cell, boardAfterRun, mechanicsArrivedOn) for every remaining colour and free
    // launch cell whose marble reaches its nest; failures are counted as dead ends. visit returns false
    // to stop.
    template <class Visit>
    bool ForEachSuccess(const PlainBoard& current, int depth, Visit&& visit) {
        SolverDepthStats& here = solver.stats.depths[static_cast<size_t>(depth)];
        for (int c = 0; c < COLOURS; ++c) {
            if (remaining[c] == 0) continue;
            const int colour = ItemConstants::MARBLE_RED + c;
            for (BoardIndex cell : launchCells) {
                if (current.GetAreaValue(cell.x, cell.y) != ItemConstants::EMPTY) continue;
                // Checked before each run, so the total never exceeds maxRuns. Once reached, every
                // enclosing level stops here too at its next free candidate.
                if (solver.stats.runs >= maxRuns) {
                    solver.stats.cutShort = true;
                    return false;
                }
                ++here.runs;
                ++solver.stats.runs;
                PlainBoard next = current;
                next.SetAreaValue(colour, cell.x, cell.y);
                MechanicMask mask = 0;
                const RunOutcome outcome = RunMarble(next, colour, cell, [&](BoardIndex at) {
                                               mask |= MaskOf(next.GetAreaValue(at.x, at.y));
                                           }).outcome;
                if (outcome != RunOutcome::NEST) {
                    ++here.deadEnds;
                    if (outcome == RunOutcome::LOOP) ++solver.stats.loops;
                    continue;
                }
                // The visitor recurses with this marble used up. The count is restored before goOn
                // is tested, so stopping early leaves remaining intact as well.
                --remaining[c];
                const bool goOn = visit(colour, cell, next, mask);
                ++remaining[c];
                if (!goOn) return false;
            }
        }
        return true;
    }

    bool Find(const PlainBoard& current, int depth) {
        // On success chosen is left as it is, holding the launches in order; only failed branches
        // pop their entry.
        if (depth == marbles) return true;
        const BoardKey key = KeyOf(current);
        if (deadBoards.contains(key)) {
            ++solver.stats.memoHits;
            return false;
        }
        ++solver.stats.boardsExpanded;
        ++solver.stats.depths[static_cast<size_t>(depth)].boards;
        bool found = false;
        ForEachSuccess(current, depth,
                       [&](int colour, BoardIndex cell, const PlainBoard& next, MechanicMask) {
                           chosen.push_back({colour, cell});
                           if (Find(next, depth + 1)) {
                               found = true;
                               return false;
                           }
                           chosen.pop_back();
                           // A trap is a marble that reached its nest but left a board from which
                           // the search found no solution.
                           ++solver.stats.depths[static_cast<size_t>(depth)].traps;
                           return true;
                       });
        // A search cut short has not tried everything, so its board is not proven dead and must
        // not be remembered as such.
        if (!found && !solver.stats.cutShort) deadBoards.insert(key);
        return found;
    }

    static void Merge(Node& into, const Node& child) {
        std::vector<AssignmentKey> merged;
        merged.reserve(into.assignments.size() + child.assignments.size());
        // Both lists must be ascending; a placement found through several launch orders is kept
        // once.
        std::set_union(into.assignments.begin(), into.assignments.end(), child.assignments.begin(),
                       child.assignments.end(), std::back_inserter(merged));
        into.saturated = into.saturated || child.saturated;
        if (merged.size() > SolverStats::ASSIGNMENT_LIMIT) {
            // Drops the largest keys. From then on the list's size is only a lower bound, which
            // saturated passes on to the parents.
            merged.resize(SolverStats::ASSIGNMENT_LIMIT);
            into.saturated = true;
        }
        into.assignments = std::move(merged);
    }

    // The returned node stays valid: the maps never move their elements.
    const Node& Count(const PlainBoard& current, int depth) {
        const BoardKey key = KeyOf(current);
        if (depth == marbles) {
            const auto [it, added] = finished.try_emplace(key);
            if (added) {
                // A finished board is one solution with nothing left to go wrong, so both chances
                // start at 1 and the parents average them down.
                it->second.count = 1;
                it->second.randomChance = it->second.informedChance = 1;
                it->second.fewestNeeding = 0;
                it->second.assignments = {AssignmentOf(current)};
            }
            return it->second;
        }
        if (const auto it = counted.find(key); it != counted.end()) {
            ++solver.stats.memoHits;
            return it->second;
        }
        ++solver.stats.boardsExpanded;
        SolverDepthStats& here = solver.stats.depths[static_cast<size_t>(depth)];
        ++here.boards;
        // Children add their runs to deeper entries, so the growth of this counter is exactly the
        // number of candidates tried from this board.
        const uint64_t runsBefore = here.runs;
        Node node;
        uint64_t successes = 0;
        double randomSum = 0;
        double informedSum = 0;
        ForEachSuccess(
            current, depth, [&](int colour, BoardIndex cell, const PlainBoard& next, MechanicMask mask) {
                const Node& child = Count(next, depth + 1);
                ++successes;
                randomSum += child.randomChance;
                informedSum += child.informedChance;
                if (child.count == 0) {
                    ++solver.stats.depths[static_cast<size_t>(depth)].traps;
                    return true;
                }
                node.count = SaturatingAdd(node.count, child.count);
                const auto c = static_cast<size_t>(colour - ItemConstants::MARBLE_RED);
                const auto slot = static_cast<size_t>(SlotOf(cell));
                inSolution[c][slot] = true;
                // If this marble met the mechanic, all the child's solutions use it; otherwise
                // only those where a later marble does. With 6 solutions, 2 of them using it, this
                // adds 6 or 2.
                for (int m = 0; m < MECHANIC_COUNT; ++m) {
                    node.usingMechanic[static_cast<size_t>(m)] +=
                        (mask >> m) & 1u ? static_cast<double>(child.count)
                                         : child.usingMechanic[static_cast<size_t>(m)];
                }
                // soloNest must have been filled by RunSolo before counting starts, or every
                // marble would look dependent on the others.
                node.fewestNeeding =
                    std::min(node.fewestNeeding, child.fewestNeeding + (soloNest[c][slot] ? 0 : 1));
                Merge(node, child);
                return true;
            });
        const uint64_t candidates = here.runs - runsBefore;
        // Failed runs add nothing to the sum but do count in the divisor here, while
        // informedChance divides by the successes alone. With 10 candidates, 4 reaching the nest
        // and one of those leading surely to a solution, the chances are 0.1 and 0.25.
        if (candidates > 0) node.randomChance = randomSum / static_cast<double>(candidates);
        if (successes > 0) node.informedChance = informedSum / static_cast<double>(successes);
        // Stored only when complete, since the recursion adds other boards to the same map
        // meanwhile.
        return counted.emplace(key, std::move(node)).first->second;
    }
};

Solver::Solver(const PlainBoard& startBoard, std::vector<int> marbleColours)
    : board(startBoard), colours(std::move(marbleColours)) {}

// An empty result means either no solution or that maxRuns ran out; stats.cutShort tells which.
std::optional<std::vector<Placement>> Solver::FindOne(uint64_t maxRuns) {
    Impl impl(*this);
    impl.maxRuns = maxRuns;
    if (!impl.Find(board, 0)) return std::nullopt;
    return impl.chosen;
}

uint64_t Solver::CountAll() {
    Impl impl(*this);
    impl.RunSolo(board);
    // The node lives in impl's map, so everything needed from it is copied into stats before impl
    // goes out of scope.
    const Impl::Node& root = impl.Count(board, 0);
    stats.searchBits = Bits(root.randomChance);
    stats.planBits = Bits(root.informedChance);
    stats.solutionsUsing = root.usingMechanic;
    // -1 replaces the internal marker when there is no solution.
    stats.fewestNeeding = root.count > 0 ? root.fewestNeeding : -1;
    stats.assignments = root.assignments.size();
    stats.assignmentsSaturated = root.saturated;
    for (int c = 0; c < COLOURS; ++c) {
        for (BoardIndex cell : impl.launchCells) {
            if (impl.inSolution[static_cast<size_t>(c)][static_cast<size_t>(SlotOf(cell))])
                stats.solutionCells.push_back({ItemConstants::MARBLE_RED + c, cell});
        }
    }
    return root.count;
}
