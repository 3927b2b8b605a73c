#pragma once
// QEN::PlayerData: the progress record stored in the player file. ELEMENT_STATUSES is indexed by the
// ElementTypes number; each level list by level index. A newly constructed record holds five empty lists.
#include <utility>

#include "core/Enums.h"
#include "savefile/NetList.h"

namespace QEN {

// Each member once, in file order: type, name (as the file and the record name it), value of a newly
// constructed record, and the name the dump shows it under. The record, its file schema, the codec and
// the dump are made from this list.
#define QEN_PLAYER_DATA_FIELDS(FIELD)                                         \
    FIELD(NetList<ElementStatus>, ELEMENT_STATUSES, {}, ElementStatuses)      \
    FIELD(NetList<LevelStatus>, LEVEL_STATUSES_EARTH, {}, LevelStatusesEarth) \
    FIELD(NetList<LevelStatus>, LEVEL_STATUSES_WATER, {}, LevelStatusesWater) \
    FIELD(NetList<LevelStatus>, LEVEL_STATUSES_AIR, {}, LevelStatusesAir)     \
    FIELD(NetList<LevelStatus>, LEVEL_STATUSES_FIRE, {}, LevelStatusesFire)

struct PlayerData {
#define QEN_DECLARE_FIELD(type, name, initial, shownAs) type name = initial;
    QEN_PLAYER_DATA_FIELDS(QEN_DECLARE_FIELD)
#undef QEN_DECLARE_FIELD

    // visit(name, shownAs, member) for each member in file order; Self is PlayerData or const PlayerData.
    template <class Self, class Visit>
    static void ForEachField(Self& self, Visit&& visit) {
#define QEN_VISIT_FIELD(type, name, initial, shownAs) visit(#name, #shownAs, self.name);
        QEN_PLAYER_DATA_FIELDS(QEN_VISIT_FIELD)
#undef QEN_VISIT_FIELD
    }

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
