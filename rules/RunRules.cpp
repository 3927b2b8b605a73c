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

}  // namespace RunRules
