#pragma once
// QEN::HintsData: the hints record stored in the hints file: for each main element, the number of hints
// obtained per level index. A newly constructed record holds four empty lists.
#include <cstdint>
#include <utility>

#include "core/Enums.h"
#include "savefile/NetList.h"

namespace QEN {

// Each member once, in file order: type, name (as the file and the record name it), value of a newly
// constructed record, and the name the dump shows it under. The record, its file schema, the codec and
// the dump are made from this list.
#define QEN_HINTS_DATA_FIELDS(FIELD)                              \
    FIELD(NetList<int32_t>, USED_HINTS_EARTH, {}, UsedHintsEarth) \
    FIELD(NetList<int32_t>, USED_HINTS_WATER, {}, UsedHintsWater) \
    FIELD(NetList<int32_t>, USED_HINTS_AIR, {}, UsedHintsAir)     \
    FIELD(NetList<int32_t>, USED_HINTS_FIRE, {}, UsedHintsFire)

struct HintsData {
#define QEN_DECLARE_FIELD(type, name, initial, shownAs) type name = initial;
    QEN_HINTS_DATA_FIELDS(QEN_DECLARE_FIELD)
#undef QEN_DECLARE_FIELD

    // visit(name, shownAs, member) for each member in file order; Self is HintsData or const HintsData.
    template <class Self, class Visit>
    static void ForEachField(Self& self, Visit&& visit) {
#define QEN_VISIT_FIELD(type, name, initial, shownAs) visit(#name, #shownAs, self.name);
        QEN_HINTS_DATA_FIELDS(QEN_VISIT_FIELD)
#undef QEN_VISIT_FIELD
    }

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
