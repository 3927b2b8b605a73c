#pragma once
// QEN::PlayerData: the progress record stored in the player file. ELEMENT_STATUSES is indexed by the
// ElementTypes number; each level list by level index. A newly constructed record holds five empty lists.
#include <utility>

#include "core/Enums.h"
#include "savefile/NetList.h"

namespace QEN {

struct PlayerData {
    NetList<ElementStatus> ELEMENT_STATUSES;
    NetList<LevelStatus> LEVEL_STATUSES_EARTH;
    NetList<LevelStatus> LEVEL_STATUSES_WATER;
    NetList<LevelStatus> LEVEL_STATUSES_AIR;
    NetList<LevelStatus> LEVEL_STATUSES_FIRE;

    // The level list of a main element; nullptr for STONE and FUN, which have none.
    NetList<LevelStatus>* LevelStatuses(ElementTypes element) {
        return const_cast<NetList<LevelStatus>*>(std::as_const(*this).LevelStatuses(element));
    }
    const NetList<LevelStatus>* LevelStatuses(ElementTypes element) const {
        switch (element) {
            case ElementTypes::EARTH:
                return &LEVEL_STATUSES_EARTH;
            case ElementTypes::WATER:
                return &LEVEL_STATUSES_WATER;
            case ElementTypes::AIR:
                return &LEVEL_STATUSES_AIR;
            case ElementTypes::FIRE:
                return &LEVEL_STATUSES_FIRE;
            default:
                return nullptr;
        }
    }

    bool operator==(const PlayerData&) const = default;
};

}  // namespace QEN
