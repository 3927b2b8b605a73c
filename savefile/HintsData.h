#pragma once
// QEN::HintsData: the hints record stored in the hints file: for each main element, the number of hints
// obtained per level index. A newly constructed record holds four empty lists.
#include <cstdint>
#include <utility>

#include "core/Enums.h"
#include "savefile/NetList.h"

namespace QEN {

struct HintsData {
    NetList<int32_t> USED_HINTS_EARTH;
    NetList<int32_t> USED_HINTS_WATER;
    NetList<int32_t> USED_HINTS_AIR;
    NetList<int32_t> USED_HINTS_FIRE;

    // The hint list of a main element; nullptr for STONE and FUN, which have none.
    NetList<int32_t>* UsedHints(ElementTypes element) {
        return const_cast<NetList<int32_t>*>(std::as_const(*this).UsedHints(element));
    }
    const NetList<int32_t>* UsedHints(ElementTypes element) const {
        switch (element) {
            case ElementTypes::EARTH:
                return &USED_HINTS_EARTH;
            case ElementTypes::WATER:
                return &USED_HINTS_WATER;
            case ElementTypes::AIR:
                return &USED_HINTS_AIR;
            case ElementTypes::FIRE:
                return &USED_HINTS_FIRE;
            default:
                return nullptr;
        }
    }

    bool operator==(const HintsData&) const = default;
};

}  // namespace QEN
