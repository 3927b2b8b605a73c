/*
 * Maps each element to a fixed English name; a value outside the enumeration falls through the
 * switch and yields "?", never null.
 */
#include "core/Enums.h"

const char* ElementName(ElementTypes e) {
    switch (e) {
        case ElementTypes::EARTH:
            return "Earth";
        case ElementTypes::WATER:
            return "Water";
        case ElementTypes::AIR:
            return "Air";
        case ElementTypes::FIRE:
            return "Fire";
        case ElementTypes::STONE:
            return "Stone";
        case ElementTypes::FUN:
            return "Fun";
    }
    return "?";
}
