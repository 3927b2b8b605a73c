/*
 * Maps headings and failure reasons to string literals, which live for the whole program, so
 * callers keep the pointer freely and never free it.
 */
#include "rules/RunRules.h"

namespace RunRules {

const char* DirectionName(Directions heading) {
    switch (heading) {
        case Directions::UP:
            return "UP";
        case Directions::RIGHT:
            return "RIGHT";
        case Directions::DOWN:
            return "DOWN";
        case Directions::LEFT:
            return "LEFT";
    }
    return "?";
}

const char* FailReasonName(FailReason reason) {
    switch (reason) {
        case FailReason::WRONG_NEST:
            return "wrongNest";
        case FailReason::RING:
            return "ring";
        case FailReason::MARBLE:
            return "marble";
        case FailReason::LOOP:
            return "loop";
        case FailReason::OFF_BOARD:
            return "offBoard";
    }
    // Reached only by a value outside the five enumerators, such as a cast integer 5, so the
    // result is never null.
    return "?";
}

}  // namespace RunRules
