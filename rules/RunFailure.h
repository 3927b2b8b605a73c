#pragma once
// How a failed run ended, as the run reports it: the cell the marble stopped on, why (decided by the run
// rules), the marble's colour code (41..47) and every cell it stood on from its launch cell, an exit hole
// right after its entry hole.
#include <vector>

#include "rules/BoardIndex.h"
#include "rules/RunRules.h"

struct RunFailure {
    BoardIndex cell;
    RunRules::FailReason reason = RunRules::FailReason::RING;
    int colour = 0;
    std::vector<BoardIndex> path;
};
