/*
 * Judges levels against the authoring rules and returns each breach as a record of level, rule and
 * figures. The level check reads figures the caller has already measured, plus a mask of the
 * mechanics met earlier in the world. The set check sorts the levels into worlds, carries that
 * mask from level to level, then compares whole levels with one another. No level is solved here,
 * so the figures must have been measured from the level record stored beside them.
 */
#include "rules/DesignRules.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

using namespace ItemConstants;

bool IsMainWorld(ElementTypes world) {
    return world == ElementTypes::EARTH || world == ElementTypes::WATER || world == ElementTypes::AIR ||
           world == ElementTypes::FIRE;
}

std::string Num(double value) {
    // A level without solutions has an infinite design, which can reach the messages through the
    // means or the Stone comparison.
    if (std::isinf(value)) return "inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Rounds down, so 0.996 reads as 99 % and not as full use. The small addend makes up for binary
// fractions: 0.29 * 100 comes out just below 29 and would otherwise print 28.
std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::floor(share * 100 + 1e-9))) + " %";
}

std::string Names(MechanicMask mask) {
    std::string text;
    for (int m = 0; m < MECHANIC_COUNT; ++m)
        if ((mask >> m) & 1u) text += (text.empty() ? "" : ", ") + std::string(MechanicName(m));
    return text;
}

std::string AssignmentsText(const DesignFigures& f) {
    return std::to_string(f.assignments) + (f.assignmentsSaturated ? "+" : "");
}

// A breather: a world level that needs no interaction but still has a trap.
bool IsBreather(const DesignLevel& l) {
    const LevelData& level = l.level;
    return level.elementType != ElementTypes::EARTH && IsMainWorld(level.elementType) &&
           level.levelIndex >= 3 && l.figures.interaction < 1 && !l.figures.traps.empty();
}

// The piece of a cell for the likeness of boards: 0 for none; colours and marbles do not count.
int PieceOf(const LevelData& level, int x, int y, bool swapDiagonals) {
    const StoredCell cell = ReadStoredCell(level.ValueAt(x, y));
    switch (cell.piece) {
        case CellPiece::NOTHING:
        case CellPiece::MARBLE:
            return 0;
        case CellPiece::NEST:
            return 1;
        case CellPiece::WALL:
            return 2;
        case CellPiece::WORM_HOLE:
            return 3;
        case CellPiece::MIRROR: {
            // The outer != flips the result under a swap: a mirror off its default orientation
            // gives true without the swap and false with it.
            const bool other = (cell.pos != AreaConstants::POS_DEFAULT) != swapDiagonals;
            // Doubling the code leaves the low bit for the diagonal: code k gives 10 + 2k or 11 +
            // 2k, clear of the values 1 to 3 above.
            return 10 + 2 * cell.code + (other ? 1 : 0);
        }
    }
    return 0;
}

}  // namespace

double BoardLikeness(const LevelData& a, const LevelData& b) {
    constexpr int LAST = AreaConstants::WIDTH - 1;
    int piecesA = 0;
    int piecesB = 0;
    for (int x = 0; x <= LAST; ++x) {
        for (int y = 0; y <= LAST; ++y) {
            piecesA += PieceOf(a, x, y, false) != 0;
            piecesB += PieceOf(b, x, y, false) != 0;
        }
    }
    // Dividing by the larger count lets extra pieces on either board lower the likeness: 8 pieces
    // all found among 10 give 0.8.
    const int most = std::max(piecesA, piecesB);
    // Two boards without pieces count as the same; this also keeps zero out of the division below.
    if (most == 0) return 1;
    int best = 0;
    // Bit 0 mirrors left to right, bit 1 top to bottom, bit 2 swaps x and y. Each mirroring across an
    // axis swaps the two diagonals; the swap of x and y keeps them.
    for (int s = 0; s < 8; ++s) {
        // For s = 3 the two mirrorings make a half turn, their swaps cancel out and the diagonals
        // stay.
        const bool swapDiagonals = ((s & 1) != 0) != ((s & 2) != 0);
        int same = 0;
        for (int x = 0; x <= LAST; ++x) {
            for (int y = 0; y <= LAST; ++y) {
                int tx = (s & 1) ? LAST - x : x;
                int ty = (s & 2) ? LAST - y : y;
                // Must follow the mirrorings: s = 5 sends (1, 7) to (8, 7) and then to (7, 8).
                if (s & 4) std::swap(tx, ty);
                const int pa = PieceOf(a, x, y, false);
                // Cells empty on board a are left out, or two sparse boards would look alike
                // through their empty cells.
                same += pa != 0 && pa == PieceOf(b, tx, ty, swapDiagonals);
            }
        }
        best = std::max(best, same);
    }
    return static_cast<double>(best) / most;
}

std::vector<DesignFailure> CheckLevelDesign(const DesignLevel& l, MechanicMask introducedBefore) {
    std::vector<DesignFailure> out;
    const DesignFigures& f = l.figures;
    const ElementTypes world = l.level.elementType;
    const int i = l.level.levelIndex;
    const auto fail = [&](const char* rule, std::string figures) {
        out.push_back({l.name, rule, std::move(figures)});
    };
    // The later rules read shares of solutions and a finite design. An unsolvable level has
    // neither, so this is its only failure.
    if (f.solutions == 0) {
        fail("solvable", "no solution");
        return out;
    }
    // Comes before the world test, so Stone and Fun levels have their badge checked as well.
    const Difficulty derived = DesignBadge(f.design);
    if (l.level.difficulty != derived) {
        fail("badge", std::string("difficulty ") + BadgeName(l.level.difficulty) + ", design " +
                          Num(f.design) + " gives " + BadgeName(derived));
    }
    if (!IsMainWorld(world)) return out;
    const bool earth = world == ElementTypes::EARTH;

    // The fixed mirror is the base and does not count as new. One new mechanic passes; with two,
    // both are named.
    const MechanicMask beyond = MechanicsBeyondBase(f.present);
    if (const MechanicMask brought = beyond & ~introducedBefore; std::popcount(brought) > 1)
        fail("one-at-a-time", "new here: " + Names(brought) + " (at most one mechanic new to the world)");
    // Only mechanics met on earlier levels are held to this; one that is new here may still be
    // avoidable.
    const MechanicMask bypassed = BypassedMechanics(f, beyond & introducedBefore);
    for (int m = 0; m < MECHANIC_COUNT; ++m) {
        if (((bypassed >> m) & 1u) == 0) continue;
        fail("no-bypass", std::string(MechanicName(m)) + " used by " +
                              Percent(f.uses[static_cast<size_t>(m)]) +
                              " of solutions, no trap's run arrives on it");
    }
    // A level that fails here also fails the traps rule below, so it gets two records.
    if (!earth && i >= 3 && f.interaction < 1 && f.traps.empty()) {
        fail("interaction", "interaction " + std::to_string(f.interaction) +
                                ", traps 0 (needs interaction >= 1, or a trap for a breather)");
    }
    if (i >= 4 && f.assignments > 2)
        fail("assignments", "assignments " + AssignmentsText(f) + " (at most 2)");
    // Fixed mirrors alone never change, so every cell that brings a colour home belongs to a solution:
    // Earth's tempting choices are its surplus cells (the matching rule below), not traps.
    if (!earth && i >= 3 && f.traps.empty()) fail("traps", "traps 0 (at least 1)");
    if (earth && i >= 3) {
        const std::vector<int> colours = LevelMarbleColours(l.level);
        bool choice = false;
        for (int c : colours) {
            const auto marbles = std::count(colours.begin(), colours.end(), c);
            // With two blue marbles, three cells leading home to blue give a choice and two do
            // not. One such colour is enough.
            choice = choice || f.SoloCells(c) > marbles;
        }
        if (!choice)
            fail("matching", "no colour has more cells into its nests than marbles (on the untouched board)");
    }
    if (!earth && i >= 15 && f.interaction < 2)
        fail("finale", "interaction " + std::to_string(f.interaction) + " (at least 2)");
    if (earth && i <= 2) {
        const SolutionMap solution = CreateOriginalSolution(l.level);
        const std::vector<MarkerCell> markers = TutorialMarkerCells(i);
        // Equal sizes and a match for each marker suffice, because the markers are distinct cells
        // and each solution entry has its own cell. A marker of colour 0 accepts any marble
        // colour.
        bool same = solution.size() == markers.size();
        for (const MarkerCell& m : markers) {
            same = same && std::any_of(solution.begin(), solution.end(), [&](const auto& entry) {
                       const Solution& s = entry.second;
                       return static_cast<int>(s.AreaIndex.x) == m.cell.x &&
                              static_cast<int>(s.AreaIndex.y) == m.cell.y &&
                              (m.colour == 0 || s.marbleIndex == m.colour);
                   });
        }
        if (!same) fail("markers", "stored solution cells are not the tutorial's marker cells");
    }
    return out;
}

std::vector<DesignFailure> CheckSetDesign(const std::vector<DesignLevel>& levels) {
    std::vector<DesignFailure> out;
    // World by world in level order, so each level meets the mechanics of the levels before it.
    std::map<ElementTypes, std::map<int, const DesignLevel*>> worlds;
    for (const DesignLevel& l : levels)
        worlds[l.level.elementType][l.level.levelIndex] = &l;
    for (const auto& [world, byIndex] : worlds) {
        MechanicMask before = 0;
        int breathers = 0;
        for (const auto& [index, l] : byIndex) {
            const std::vector<DesignFailure> own = CheckLevelDesign(*l, before);
            out.insert(out.end(), own.begin(), own.end());
            // Added after the level's own check; done before it, new mechanics would count as
            // known and one-at-a-time could not fail.
            before |= MechanicsBeyondBase(l->figures.present);
            // The count rises only when the first test holds, so the fourth breather and each
            // later one is reported.
            if (IsBreather(*l) && ++breathers > 3) {
                out.push_back(
                    {l->name, "interaction",
                     "interaction 0, breather " + std::to_string(breathers) + " of its world (at most 3)"});
            }
        }
        // The curve is judged on a full world of 20 levels; a partial one still gets the checks
        // above.
        if (!IsMainWorld(world) || byIndex.size() != 20) continue;
        std::vector<double> designs;
        for (const auto& [index, l] : byIndex)
            designs.push_back(l->figures.design);
        double means[4] = {};
        // Integer division picks the group: k = 7 goes to 7 / 5 = 1. One infinite design makes its
        // group's mean infinite.
        for (size_t k = 0; k < 20; ++k)
            means[k / 5] += designs[k] / 5;
        std::vector<double> sorted = designs;
        std::sort(sorted.begin(), sorted.end());
        // Twenty values have no middle one, so this averages sorted[9] and sorted[10].
        const double median = (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
        const std::string worldName = ElementName(world);
        if (!(means[0] < means[1] && means[1] < means[2] && means[2] < means[3])) {
            out.push_back({worldName, "curve",
                           "mean design of levels 0-4, 5-9, 10-14, 15-19: " + Num(means[0]) + ", " +
                               Num(means[1]) + ", " + Num(means[2]) + ", " + Num(means[3]) +
                               " (each above the one before)"});
        }
        for (size_t k = 0; k < 5; ++k) {
            if (designs[k] > median) {
                out.push_back({byIndex.at(static_cast<int>(k))->name, "curve",
                               "design " + Num(designs[k]) + " above the world's median " + Num(median) +
                                   " before level 5"});
            }
        }
    }
    // Stone above every world level.
    const DesignLevel* stone = nullptr;
    // The hardest level of the four worlds; on a tie the first in the set is kept.
    const DesignLevel* top = nullptr;
    for (const DesignLevel& l : levels) {
        if (l.level.elementType == ElementTypes::STONE) stone = &l;
        if (IsMainWorld(l.level.elementType) && (!top || l.figures.design > top->figures.design)) top = &l;
    }
    // Skipped when the set lacks Stone or world levels. An equal design fails too.
    if (stone && top && !(stone->figures.design > top->figures.design)) {
        out.push_back(
            {stone->name, "stone",
             "design " + Num(stone->figures.design) + ", " + top->name + " has " + Num(top->figures.design)});
    }
    // Compares each pair once, across worlds and with Stone and Fun included; the later level of
    // the pair carries the failure.
    for (size_t a = 0; a < levels.size(); ++a) {
        for (size_t b = a + 1; b < levels.size(); ++b) {
            const double likeness = BoardLikeness(levels[a].level, levels[b].level);
            if (likeness >= NEAR_COPY_LIKENESS) {
                out.push_back(
                    {levels[b].name, "near-copy",
                     Percent(likeness) + " of its pieces as on " + levels[a].name + " (under 80 %)"});
            }
        }
    }
    return out;
}
