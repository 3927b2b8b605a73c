#pragma once
// The rules the world levels are authored to: each level judged with its world's earlier levels, and
// the whole set judged together (breathers per world, near-copies, Stone on top, the difficulty curve).
#include <string>
#include <vector>

#include "rules/LevelData.h"
#include "rules/LevelDesign.h"

struct DesignLevel {
    std::string name;  // "Water/3", a file as given, or what the failures are to name it by
    LevelData level;
    DesignFigures figures;
};

struct DesignFailure {
    std::string level;  // a level's name, or a world's for the curve
    std::string rule;   // "one-at-a-time", "no-bypass", "interaction", ...
    std::string figures;
};

// The rules of one level. introducedBefore: the mechanics beyond the base on the earlier levels of its
// world. A breather (a world level from the fourth on without interaction but with a trap) passes here;
// how many a world has is CheckSetDesign's.
std::vector<DesignFailure> CheckLevelDesign(const DesignLevel& level, MechanicMask introducedBefore);

// Every level's rules with its world's earlier levels from the set, then the rules of the whole set.
std::vector<DesignFailure> CheckSetDesign(const std::vector<DesignLevel>& levels);

// The share of pieces (mirrors with their orientation, nests of any colour, walls, worm holes) two
// boards have in common, under the symmetry of the square that matches them best; marbles are left
// out. 1 for the same board.
double BoardLikeness(const LevelData& a, const LevelData& b);
inline constexpr double NEAR_COPY_LIKENESS = 0.8;
