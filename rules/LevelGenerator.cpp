/*
 * Grows a random level and returns it only if it passes a chain of checks. Try sets the order:
 * walls, worm holes and mirrors go onto an empty level, PlaceMarbles launches marbles across them
 * and puts nests where runs end, PruneUnused thins out mirrors the stored solution misses, then
 * the audit, solver and design figures judge the result. The steps share one rng, so adding,
 * dropping or reordering a draw changes what the same seed gives. A rejected attempt leaves rng
 * advanced, and the next Try goes on from there.
 */
#include "rules/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "rules/DesignRules.h"
#include "rules/MirrorKinds.h"

namespace {

using namespace ItemConstants;
constexpr int W = AreaConstants::WIDTH;
constexpr int H = AreaConstants::HEIGHT;

// Row-major index of a cell. PlaceMarbles indexes its changed flags with it and PruneUnused its
// set of met cells.
int Slot(BoardIndex c) {
    return c.y * W + c.x;
}

}  // namespace

LevelGenerator::LevelGenerator(GeneratorConstraints constraints, uint32_t seed)
    : want(std::move(constraints)), rng(seed) {}

// The cell itself comes first and its mirror images follow, each with the orientation that keeps
// the picture symmetric. PlaceWormHoles relies on that order when it picks a partner from index 1
// on.
LevelGenerator::Group LevelGenerator::ImagesOf(BoardIndex c, int pos) const {
    // A reflection across a vertical or horizontal line swaps the two diagonals; a half turn and the
    // reflection across the main diagonal keep them.
    const int flipped = 1 - pos;
    Group images = {{c, pos}};
    switch (want.symmetry) {
        case BoardSymmetry::NONE:
            break;
        case BoardSymmetry::LEFT_RIGHT:
            images.push_back({{W - 1 - c.x, c.y}, flipped});
            break;
        case BoardSymmetry::UP_DOWN:
            images.push_back({{c.x, H - 1 - c.y}, flipped});
            break;
        case BoardSymmetry::HALF_TURN:
            images.push_back({{W - 1 - c.x, H - 1 - c.y}, pos});
            break;
        case BoardSymmetry::FOUR_WAY:
            images.push_back({{W - 1 - c.x, c.y}, flipped});
            images.push_back({{c.x, H - 1 - c.y}, flipped});
            images.push_back({{W - 1 - c.x, H - 1 - c.y}, pos});
            break;
        case BoardSymmetry::DIAGONAL:
            images.push_back({{c.y, c.x}, pos});
            break;
    }
    // A cell on an axis is its own image: under DIAGONAL a cell with x == y gives a group of one.
    // Only cells are compared, so the first orientation wins over a flipped one for the same cell.
    Group unique;
    for (const auto& image : images) {
        const bool seen =
            std::any_of(unique.begin(), unique.end(), [&](const auto& u) { return u.first == image.first; });
        if (!seen) unique.push_back(image);
    }
    return unique;
}

// Walks the weights until the roll falls inside one. With weights 1 and 3 the total is 4: roll 0
// takes the first kind, rolls 1 to 3 become 0 to 2 and take the second. An empty list, or weights
// that are all zero, ends at MIRROR_STATIC.
int LevelGenerator::PickKind() {
    int total = 0;
    for (const auto& [kind, weight] : want.kinds)
        total += weight;
    int roll = static_cast<int>(rng.Below(static_cast<uint32_t>(std::max(total, 1))));
    for (const auto& [kind, weight] : want.kinds) {
        if (roll < weight) return kind;
        roll -= weight;
    }
    return MIRROR_STATIC;
}

void LevelGenerator::PlaceWalls(LevelData& level) {
    const int walls = rng.Between(want.minWalls, std::max(want.minWalls, want.maxWalls));
    // The attempt limit ends the loop on a crowded ring, so fewer walls than drawn may be placed.
    for (int placed = 0, attempts = 0; placed < walls && attempts < 200; ++attempts) {
        const int x = rng.Between(0, W - 1);
        const BoardIndex c{x, rng.Between(0, H - 1)};
        if (!RunRules::IsLaunchCell(c)) continue;
        const Group images = ImagesOf(c, 0);
        // The whole group must fit or none of it is placed, since half a group would break the
        // symmetry.
        const bool free = std::all_of(images.begin(), images.end(), [&](const auto& i) {
            return RunRules::IsLaunchCell(i.first) && level.ValueAt(i.first.x, i.first.y) == EMPTY;
        });
        if (!free) continue;
        for (const auto& [cell, pos] : images)
            level.SetValueAt(cell.x, cell.y, WALL);
        // A group counts as one wall however many cells it fills: two walls under LEFT_RIGHT can
        // take four cells.
        ++placed;
    }
}

// Writes the pair without looking at what the cells hold, so it has to run before PlaceMirrors,
// which then skips the occupied cells. If no draw fits within the limit, the level stays without
// worm holes.
void LevelGenerator::PlaceWormHoles(LevelData& level) {
    const auto inner = [this] { return rng.Between(1, W - 2); };
    for (int attempts = 0; attempts < 200; ++attempts) {
        // Drawn one by one: the order of a brace list's draws is fixed, a call's arguments' is not.
        const int ax = inner(), ay = inner(), bx = inner(), by = inner();
        const BoardIndex a{ax, ay};
        BoardIndex b{bx, by};
        // On a symmetric board the pair is one image of the other.
        const Group images = ImagesOf(a, 0);
        if (images.size() > 1) b = images[1 + rng.Below(static_cast<uint32_t>(images.size() - 1))].first;
        // The two ends must be at least three steps apart, counted along rows and columns: (2,2)
        // and (3,3) are two apart and are drawn again.
        if (a == b || std::abs(a.x - b.x) + std::abs(a.y - b.y) < 3) continue;
        level.SetValueAt(a.x, a.y, WORMHOLE);
        level.SetValueAt(b.x, b.y, WORMHOLE);
        return;
    }
}

// Counts cells, not groups, unlike PlaceWalls. The groups are returned so that PruneUnused can
// later remove a mirror together with its images.
std::vector<LevelGenerator::Group> LevelGenerator::PlaceMirrors(LevelData& level) {
    std::vector<Group> groups;
    const int target = rng.Between(want.minMirrors, std::max(want.minMirrors, want.maxMirrors));
    int placed = 0;
    for (int attempts = 0; placed < target && attempts < 500; ++attempts) {
        const int x = rng.Between(1, W - 2), y = rng.Between(1, H - 2);
        const Group images = ImagesOf({x, y}, static_cast<int>(rng.Below(2)));
        // A group may overshoot the target but not maxMirrors. With a target of 5, a maximum of 6
        // and 4 placed, a pair still fits and gives 6; with 5 as the maximum it is skipped, and
        // only a cell that is its own image can fill the last place.
        if (placed + static_cast<int>(images.size()) > want.maxMirrors) continue;
        const bool free = std::all_of(images.begin(), images.end(), [&](const auto& i) {
            return level.ValueAt(i.first.x, i.first.y) == EMPTY;
        });
        if (!free) continue;
        // One kind is drawn for the whole group, and only once it fits, so skipped positions use
        // up no kind draw.
        const int kind = PickKind();
        for (const auto& [cell, pos] : images)
            level.SetValueAt(cell.x, cell.y, kind * 10 + pos);
        groups.push_back(images);
        placed += static_cast<int>(images.size());
    }
    return groups;
}

// Keeps two states: `board` is the field as the marbles launched so far have left it, while
// `level` records only the starting layout with its nests and marbles. Returns false as soon as a
// marble has no usable launch; earlier choices are not revisited, and the caller drops the
// half-filled level.
bool LevelGenerator::PlaceMarbles(LevelData& level) {
    std::vector<int> palette;
    for (int c = MARBLE_RED; c <= MARBLE_PINK; ++c)
        palette.push_back(c);
    rng.Shuffle(palette);
    palette.resize(static_cast<size_t>(std::clamp(want.colours, 1, 7)));
    // Starting from the palette gives each of its colours one marble before repeats are drawn: 2
    // colours and 3 marbles make one repeat. With fewer marbles than colours, the resize below
    // cuts the surplus.
    std::vector<int> colours = palette;
    while (static_cast<int>(colours.size()) < want.marbles)
        colours.push_back(palette[rng.Below(static_cast<uint32_t>(palette.size()))]);
    colours.resize(static_cast<size_t>(want.marbles));
    rng.Shuffle(colours);

    PlainBoard board(level);
    // Inner cells that some earlier marble altered. An arrival on one counts as an interaction.
    std::array<bool, PlainBoard::CELLS> changed{};
    std::array<int, 8> nests{};
    std::set<int> kindsMet;
    std::vector<BoardIndex> launchCells;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            if (RunRules::IsLaunchCell({x, y})) launchCells.push_back({x, y});
        }
    }

    for (int k = 0; k < want.marbles; ++k) {
        const int colour = colours[static_cast<size_t>(k)];
        const int nest = RunRules::TargetNestOf(colour);
        // Scores in hundredths: integers compare the same everywhere.
        struct Option {
            int score;
            BoardIndex start;
            PlainBoard after;
            bool newNest;
            BoardIndex end;
            std::set<int> kinds;
        };
        std::vector<Option> options;
        for (BoardIndex cell : launchCells) {
            if (board.GetAreaValue(cell.x, cell.y) != EMPTY) continue;
            // Each launch cell is tried on its own copy, so the trials do not affect one another
            // or `board`.
            PlainBoard next = board;
            next.SetAreaValue(colour, cell.x, cell.y);
            int turns = 0;
            int interactions = 0;
            std::set<int> kinds;
            const auto onArrive = [&](BoardIndex at) {
                const int v = next.GetAreaValue(at.x, at.y);
                if (IsTurningMirrorCode(v)) ++turns;
                if (IsMirrorCode(v)) kinds.insert(v);
                if (changed[static_cast<size_t>(Slot(at))]) ++interactions;
            };
            const MarbleRunResult run = RunMarble(next, colour, cell, onArrive);
            if (turns < want.minTurns) continue;
            bool newNest = false;
            // A run that fails can still be used: its end becomes a new nest, provided the cell
            // was empty before this launch, is no corner and the colour has nests left to give.
            if (run.outcome == RunOutcome::FAIL) {
                if (board.GetAreaValue(run.end.x, run.end.y) != EMPTY || RunRules::IsCorner(run.end))
                    continue;
                if (nests[static_cast<size_t>(nest)] >= want.maxNestsPerColour) continue;
                newNest = true;
            } else if (run.outcome != RunOutcome::NEST) {
                continue;
            }
            // Two turns and one interaction score 400 plus noise of 0 to 149. The noise can
            // outweigh one turn but not one interaction, so launches that depend on earlier
            // marbles tend to rank higher.
            int score = 100 * turns + 200 * interactions + static_cast<int>(rng.Below(150));
            for (int kind : kinds) {
                const bool required = std::find(want.requiredKinds.begin(), want.requiredKinds.end(), kind) !=
                                      want.requiredKinds.end();
                if (required && !kindsMet.contains(kind)) score += 300;
            }
            if (!newNest) score += 50;  // a shared nest ties the marbles together
            options.push_back({score, cell, next, newNest, run.end, kinds});
        }
        if (options.empty()) return false;
        // Stable: equal scores keep the launch cells' order on every standard library.
        std::stable_sort(options.begin(), options.end(),
                         [](const Option& a, const Option& b) { return a.score > b.score; });
        // Drawing among the best three keeps levels varied while still favouring high scores.
        const Option& chosen = options[rng.Below(static_cast<uint32_t>(std::min<size_t>(options.size(), 3)))];

        // Has to compare before `board` is overwritten below, or the difference this marble made
        // would be lost. Flags are never cleared, so a cell changed back later still counts.
        for (int x = 1; x < W - 1; ++x) {
            for (int y = 1; y < H - 1; ++y) {
                if (board.GetAreaValue(x, y) != chosen.after.GetAreaValue(x, y) ||
                    board.GetAreaPos(x, y) != chosen.after.GetAreaPos(x, y)) {
                    changed[static_cast<size_t>(y) * W + x] = true;
                }
            }
        }
        board = chosen.after;
        kindsMet.insert(chosen.kinds.begin(), chosen.kinds.end());
        if (chosen.newNest) {
            // The nest goes into both states: later marbles must be able to run into it, and the
            // level must hold it from the start.
            board.SetAreaValue(nest, chosen.end.x, chosen.end.y);
            level.SetValueAt(chosen.end.x, chosen.end.y, nest);
            ++nests[static_cast<size_t>(nest)];
        }
        // The last digit carries the launch order, counted from 1: the third marble has k = 2 and
        // is stored as colour * 10 + 3.
        level.SetValueAt(chosen.start.x, chosen.start.y, colour * 10 + k + 1);
    }
    return true;
}

// Replays the stored solution, collects the cells on its paths and considers removing each mirror
// group that lies wholly off them. One met image keeps the whole group, which preserves the
// symmetry.
void LevelGenerator::PruneUnused(LevelData& level, const std::vector<Group>& mirrors) {
    if (want.keepUnused >= 1) return;
    const PlainBoard start(level);
    const SimulationResult run =
        SimulatePlacement(start, PlacementFromSolution(CreateOriginalSolution(level)));
    std::set<int> met;
    for (const MarbleRecord& m : run.marbles) {
        for (BoardIndex c : m.path)
            met.insert(Slot(c));
    }
    const auto keepPerMille =
        static_cast<uint32_t>(std::lround(std::clamp(want.keepUnused, 0.0, 1.0) * 1000));
    for (const Group& group : mirrors) {
        const bool unmet = std::none_of(group.begin(), group.end(),
                                        [&](const auto& i) { return met.contains(Slot(i.first)); });
        // The draw happens only for unmet groups. A keepUnused of 0.25 becomes 250 in 1000.
        if (!unmet || rng.Chance(keepPerMille, 1000)) continue;
        LevelData trial = level;
        for (const auto& [cell, pos] : group)
            trial.SetValueAt(cell.x, cell.y, EMPTY);
        PlainBoard board(trial);
        // A group goes only if the stored solution still solves the level without it. Accepted
        // removals add up, as the next trial copies the thinned level.
        if (PlayPlacement(board, PlacementFromSolution(CreateOriginalSolution(trial))) ==
            PlayResult::SOLVED) {
            level = trial;
        }
    }
}

std::optional<Candidate> LevelGenerator::Try() {
    LevelData level;
    level.elementType = want.world;
    level.levelIndex = want.levelIndex;
    PlaceWalls(level);
    if (want.wormHoles) PlaceWormHoles(level);
    const std::vector<Group> mirrors = PlaceMirrors(level);
    if (!PlaceMarbles(level)) return std::nullopt;
    PruneUnused(level, mirrors);
    // Warnings reject a candidate just as errors do.
    if (!ValidateLevel(level).empty() || !LevelWarnings(level).empty()) return std::nullopt;

    Candidate candidate;
    candidate.audit = AuditLevel(level, want.runBudget);
    const PuzzleAudit& a = candidate.audit;
    // An audit that did not complete within runBudget is rejected, so the figures compared below
    // come from complete ones.
    if (!a.complete || a.straightShot) return std::nullopt;
    if (a.solutions < want.minSolutions || a.solutions > want.maxSolutions) return std::nullopt;
    if (a.fewestTurns < want.minTurns || a.interactions < want.minInteractions) return std::nullopt;
    if (a.mirrorsUnused > want.maxUnused) return std::nullopt;
    if (want.requireWormHole && !a.usesWormHole) return std::nullopt;
    for (int kind : want.requiredKinds) {
        if (std::find(a.kindsMet.begin(), a.kindsMet.end(), kind) == a.kindsMet.end()) return std::nullopt;
    }

    Solver solver(PlainBoard(level), LevelMarbleColours(level));
    // Stats are read after CountAll, and both are handed to MeasureDesign below, which spares
    // counting the solutions a second time.
    candidate.solutions = solver.CountAll();
    candidate.stats = solver.Stats();
    const double difficulty = candidate.stats.Difficulty();
    if (candidate.stats.runs > want.maxSolveRuns) return std::nullopt;
    if (difficulty < want.minDifficulty || difficulty > want.maxDifficulty) return std::nullopt;
    if (candidate.stats.planBits < want.minPlan) return std::nullopt;
    const DesignFigures& d = candidate.design = MeasureDesign(level, candidate.solutions, candidate.stats);
    if (d.interaction < want.minInteraction || static_cast<int>(d.traps.size()) < want.minTraps ||
        d.assignments > want.maxAssignments || d.design < want.minDesign || d.design > want.maxDesign)
        return std::nullopt;
    for (int m = 0; m < MECHANIC_COUNT; ++m) {
        // A share below 1 means some solution does without the mechanic: used by 3 of 4 solutions,
        // it stands at 0.75 and the candidate fails.
        if (((want.usedByAll >> m) & 1u) && d.uses[static_cast<size_t>(m)] < 1) return std::nullopt;
    }
    if (want.noBypass && BypassedMechanics(d, MechanicsBeyondBase(d.present)) != 0) return std::nullopt;
    // The badge is set before the design rules run, because they are given this level, and before
    // it is copied into the candidate.
    level.difficulty = DesignBadge(d.design);
    if (want.designRules && !CheckLevelDesign({"candidate", level, d}, want.introducedBefore).empty())
        return std::nullopt;
    candidate.level = level;
    return candidate;
}
