#pragma once
// One entry of a solution: which marble colour goes on which cell. A solution map is keyed by the
// 0-based launch position.
#include <map>

struct AreaIndexF {
    float x = 0;
    float y = 0;
    bool operator==(const AreaIndexF&) const = default;
};

struct Solution {
    int marbleIndex = 0;   // the marble's colour code, 41..47
    AreaIndexF AreaIndex;  // whole numbers held as floats
    bool operator==(const Solution&) const = default;
};

using SolutionMap = std::map<int, Solution>;
