// The packaged levels as the game meets them: every file it can ask for is there, loads, solves with
// its stored solution, carries the badge the solver measures, and no two are the same puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/LevelData.h"
#include "rules/LevelDesign.h"
#include "rules/MirrorKinds.h"
#include "rules/Simulator.h"
#include "rules/Solver.h"

namespace {

using namespace ItemConstants;

// Builds one list of level paths and puts the levels behind it through the game's own rules. The
// loading test reads each file afresh so that it can report the load error; the other tests share
// AllLevels, which is filled on first use and only read after that. The stored solution goes from
// the level through CreateOriginalSolution and PlacementFromSolution into the simulator, while
// StraightShotWalk ignores it and searches the launches itself. A level that does not load is
// absent from the shared list, so the other loops pass over it and the fixed count in the loading
// test has to catch it.
const std::string ASSETS = std::string(MARBLE_SOURCE_DIR) + "/assets";

struct Packaged {
    std::string resource;
    LevelData level;
};

std::vector<std::string> AllResources() {
    std::vector<std::string> paths;
    for (ElementTypes e : {ElementTypes::EARTH, ElementTypes::WATER, ElementTypes::AIR, ElementTypes::FIRE}) {
        for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i)
            paths.push_back(LevelResourcePath(e, i));
    }
    // Stone and Fun have a single level each, so they are asked for once with -1 in place of a
    // level number.
    paths.push_back(LevelResourcePath(ElementTypes::STONE, -1));
    paths.push_back(LevelResourcePath(ElementTypes::FUN, -1));
    return paths;
}

// Loaded once; a file that fails to load is reported by LoadsAndSolves and left out here.
const std::vector<Packaged>& AllLevels() {
    // The static is filled once and never changed, so the pointers Find hands out stay valid for
    // the whole run.
    static const std::vector<Packaged> levels = [] {
        std::vector<Packaged> loaded;
        for (const std::string& resource : AllResources()) {
            if (LevelLoadResult r = LoadLevelResource(ASSETS, resource))
                loaded.push_back({resource, *r.level});
        }
        return loaded;
    }();
    return levels;
}

// Null means either a path that is not in AllResources or a file that failed to load, so callers
// assert on the result before using it.
const LevelData* Find(const std::string& resource) {
    for (const Packaged& p : AllLevels()) {
        if (p.resource == resource) return &p.level;
    }
    return nullptr;
}

bool IsTurning(int code) {
    return IsTurningMirrorCode(code);
}

// The grid without the solution's marbles, as the player sees it, brought to one of its eight
// symmetric forms: turning or reflecting the board maps a puzzle to the same puzzle. A reflection in a
// vertical or horizontal line, or a quarter turn, swaps the two mirror diagonals.
std::vector<int> CanonicalPuzzle(const LevelData& level) {
    constexpr int N = AreaConstants::WIDTH;
    // Keeps the smallest of the eight images in lexicographic order. Two boards that are turns or
    // reflections of each other produce the same set of eight images, so they also share the
    // smallest one and can be compared with a plain equality.
    std::vector<int> best;
    for (int t = 0; t < 8; ++t) {
        std::vector<int> image(N * N, 0);
        const bool swapsDiagonals = t == 1 || t == 2 || t == 4 || t == 5;  // see the cases below
        for (int x = 0; x < N; ++x) {
            for (int y = 0; y < N; ++y) {
                int v = level.ValueAt(x, y);
                if (v >= MARBLE_ROOT) v = EMPTY;
                // Swaps the last digit between 0 and 1 and keeps the rest: a code ending in 0
                // gives 1 - 0 = 1, one ending in 1 gives 1 - 1 = 0. A half turn and the
                // reflections in a diagonal (t of 3, 6 and 7) leave the diagonals as they are, so
                // they skip this.
                if (swapsDiagonals && v >= MIRROR_ROOT && v < MARBLE_ROOT) v = v - v % 10 + (1 - v % 10);
                const int rx = N - 1 - x;
                const int ry = N - 1 - y;
                const std::array<std::pair<int, int>, 8> to = {{{x, y},
                                                                {rx, y},
                                                                {x, ry},
                                                                {rx, ry},
                                                                {y, rx},  // quarter turn
                                                                {ry, x},  // quarter turn back
                                                                {y, x},
                                                                {ry, rx}}};
                // The image is stored row by row, second coordinate times N plus the first. With N
                // = 10, the quarter turn t = 4 sends cell (0, 2) to (2, 9), which is index 92.
                image[static_cast<size_t>(to[static_cast<size_t>(t)].second * N +
                                          to[static_cast<size_t>(t)].first)] = v;
            }
        }
        if (best.empty() || image < best) best = image;
    }
    return best;
}

TEST(PackagedLevels, LoadsAndSolvesEveryLevelTheMenusAskFor) {
    for (const std::string& resource : AllResources()) {
        SCOPED_TRACE(resource);
        const LevelLoadResult loaded = LoadLevelResource(ASSETS, resource);
        // Asserted before the level is dereferenced below; a failure here ends the test, so later
        // levels are not checked in that run.
        ASSERT_TRUE(loaded) << loaded.error;
        const PlainBoard board(*loaded.level);
        const std::vector<Placement> placement = PlacementFromSolution(CreateOriginalSolution(*loaded.level));
        ASSERT_EQ(CheckPlacement(board, LevelMarbleColours(*loaded.level), placement), "");
        const SimulationResult run = SimulatePlacement(board, placement);
        EXPECT_EQ(run.result, PlayResult::SOLVED);
        EXPECT_LE(placement.size(), static_cast<size_t>(AreaConstants::MARBLE_AREA_LENGHT));
    }
    // Four main elements of 20 levels plus Stone and Fun make 82. Adding or removing a level means
    // changing this number.
    EXPECT_EQ(AllLevels().size(), 82u);
}

TEST(PackagedLevels, EveryStoredMarbleIsTurnedByAMirror) {
    for (const Packaged& p : AllLevels()) {
        SCOPED_TRACE(p.resource);
        PlainBoard board(p.level);
        const std::vector<Placement> placement = PlacementFromSolution(CreateOriginalSolution(p.level));
        // All marbles are set down before the first run, so a later marble still waiting on its
        // start cell is on the board while an earlier one rolls.
        for (const Placement& m : placement)
            board.SetAreaValue(m.colour, m.start.x, m.start.y);
        for (size_t k = 0; k < placement.size(); ++k) {
            int turns = 0;
            // The runs share one board and go in launch order, so each marble meets whatever the
            // earlier ones changed. The callback reads the cell at the moment of the visit, not
            // from the starting grid.
            RunMarble(board, placement[k].colour, placement[k].start, [&](BoardIndex at) {
                if (IsTurning(board.GetAreaValue(at.x, at.y))) ++turns;
            });
            EXPECT_GT(turns, 0) << "marble " << k + 1 << " goes straight";
        }
    }
}

// Walks every solution: whether any of them sends a marble home without a mirror turning it. A
// straight shot that only leads into a dead end is a fair trap and is not reported.
struct StraightShotWalk {
    std::map<int, int> remaining;  // colour -> marbles left
    // Remembers failed positions as well as solved ones, so a dead end reached by another launch
    // order is not searched again and a straight shot is not listed twice from the same position.
    std::map<std::vector<int8_t>, bool> solvable;
    std::vector<std::string> shots;

    bool Walk(const PlainBoard& board) {
        if (std::all_of(remaining.begin(), remaining.end(), [](const auto& r) { return r.second == 0; }))
            return true;
        // The key is the cell values followed by the position bytes. The counts in remaining are
        // not part of it, so equal bytes have to mean equal marbles left.
        std::vector<int8_t> key(board.ValueBytes(), board.ValueBytes() + PlainBoard::CELLS);
        key.insert(key.end(), board.PosBytes(), board.PosBytes() + PlainBoard::CELLS);
        if (const auto it = solvable.find(key); it != solvable.end()) return it->second;
        bool any = false;
        for (auto& [colour, left] : remaining) {
            if (left == 0) continue;
            for (int x = 0; x < AreaConstants::WIDTH; ++x) {
                for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
                    if (!RunRules::IsLaunchCell({x, y}) || board.GetAreaValue(x, y) != EMPTY) continue;
                    // Each try works on its own copy, so board is unchanged for the next cell and
                    // colour.
                    PlainBoard next = board;
                    next.SetAreaValue(colour, x, y);
                    int turns = 0;
                    const MarbleRunResult run = RunMarble(next, colour, {x, y}, [&](BoardIndex at) {
                        if (IsTurning(next.GetAreaValue(at.x, at.y))) ++turns;
                    });
                    if (run.outcome != RunOutcome::NEST) continue;
                    // left refers into remaining, so the recursive call sees one marble fewer, and
                    // the count must be put back before the next cell is tried. The recursion adds
                    // no entries, which keeps this loop over the map valid.
                    --left;
                    const bool solved = Walk(next);
                    ++left;
                    // There is no early return on success: stopping at the first solution would
                    // leave straight shots in the others unreported.
                    any = any || solved;
                    if (solved && turns == 0) {
                        shots.push_back("colour " + std::to_string(colour) + " from (" + std::to_string(x) +
                                        ", " + std::to_string(y) + ")");
                    }
                }
            }
        }
        solvable.emplace(std::move(key), any);
        return any;
    }
};

TEST(PackagedLevels, NoSolutionSendsAMarbleHomeStraight) {
    for (const Packaged& p : AllLevels()) {
        SCOPED_TRACE(p.resource);
        StraightShotWalk walk;
        // Counts the marbles by colour: two reds and a blue give 2 and 1. Marbles of one colour
        // are then tried as one choice, not once for each marble.
        for (int colour : LevelMarbleColours(p.level))
            ++walk.remaining[colour];
        // Without this check an unsolvable level would pass the next one, since shots are recorded
        // only on the way to a solution.
        EXPECT_TRUE(walk.Walk(PlainBoard(p.level)));
        // The message after the check is evaluated only when it fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(walk.shots.empty()) << walk.shots.front();
    }
}

// The badge is the one the level's design figure gives.
TEST(PackagedLevels, BadgeIsWhatTheLevelMeasures) {
    for (const Packaged& p : AllLevels()) {
        SCOPED_TRACE(p.resource);
        // Measured anew from the grid, so an edit to a level that shifts its design figure into
        // another badge must also update the stored difficulty.
        EXPECT_EQ(p.level.difficulty, DesignBadge(MeasureDesign(p.level).design));
    }
}

TEST(PackagedLevels, NoTwoLevelsAreTheSamePuzzle) {
    std::map<std::vector<int>, std::string> seen;
    for (const Packaged& p : AllLevels()) {
        // emplace keeps the existing entry when the form is already known, so it->second names the
        // earlier level of the pair.
        const auto [it, inserted] = seen.emplace(CanonicalPuzzle(p.level), p.resource);
        EXPECT_TRUE(inserted) << p.resource << " is " << it->second << " again";
    }
}

TEST(PackagedLevels, FirstEarthLevelsPutTheirMarblesUnderTheMarkers) {
    struct Expected {
        const char* resource;
        std::vector<std::pair<int, BoardIndex>> marbles;  // colour (0: any), cell
    };
    const Expected cases[] = {
        {"Levels/Earth/0", {{MARBLE_BLUE, {0, 5}}}},
        {"Levels/Earth/1", {{MARBLE_BLUE, {0, 2}}, {MARBLE_RED, {9, 2}}}},
        {"Levels/Earth/2", {{0, {0, 6}}, {0, {6, 9}}, {0, {3, 0}}}},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.resource);
        const LevelData* level = Find(e.resource);
        ASSERT_NE(level, nullptr);
        const SolutionMap solution = CreateOriginalSolution(*level);
        ASSERT_EQ(solution.size(), e.marbles.size());
        for (const auto& [colour, cell] : e.marbles) {
            const bool placed = std::any_of(solution.begin(), solution.end(), [&](const auto& entry) {
                const Solution& s = entry.second;
                return static_cast<int>(s.AreaIndex.x) == cell.x &&
                       static_cast<int>(s.AreaIndex.y) == cell.y && (colour == 0 || s.marbleIndex == colour);
            });
            EXPECT_TRUE(placed) << "(" << cell.x << ", " << cell.y << ")";
        }
        // A newcomer follows the markers in any order.
        Solver solver(PlainBoard(*level), LevelMarbleColours(*level));
        // The number of launch orders is the factorial of the marble count: one marble skips the
        // loop and gives 1, three give 2 * 3 = 6. The solver's total must match it exactly, so an
        // extra solution fails the test just as an order that does not work would.
        uint64_t orders = 1;
        for (size_t k = 2; k <= solution.size(); ++k)
            orders *= k;
        EXPECT_EQ(solver.CountAll(), orders);
    }
}

TEST(PackagedLevels, StoneUsesEveryMechanicWithEightMarbles) {
    const LevelData* stone = Find("Levels/Stone/0");
    ASSERT_NE(stone, nullptr);
    // Holds exact cell values, so a mechanic counts as used only if some cell has the very code
    // listed below.
    std::set<int> codes;
    const PlainBoard board(*stone);
    for (int x = 0; x < AreaConstants::WIDTH; ++x) {
        for (int y = 0; y < AreaConstants::HEIGHT; ++y)
            codes.insert(board.GetAreaValue(x, y));
    }
    for (int code :
         {MIRROR_STATIC, MIRROR_ROTATE, MIRROR_TERMINATE, MIRROR_MOVE, MIRROR_TRANSPARENT, WALL, WORMHOLE})
        EXPECT_TRUE(codes.contains(code)) << code;
    // The list has one entry per marble, not per colour, so repeated colours count towards the
    // eight.
    EXPECT_EQ(LevelMarbleColours(*stone).size(), 8u);
}

}  // namespace
