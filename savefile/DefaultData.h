#pragma once
// QEN::DefaultData: the settings record stored in the settings file. A newly constructed record has
// VERSION -1 (never versioned); the first-run record written by the storage component has 0.
#include <cstdint>

#include "core/Enums.h"

namespace QEN {

// Each member once, in file order: type, name (as the file and the record name it), value of a newly
// constructed record, and the name of the settings control's field for it. The record, its file schema,
// the codec, the settings control and the dump are all made from this list.
#define QEN_DEFAULT_DATA_FIELDS(FIELD)                                                          \
    FIELD(int32_t, VERSION, -1, Version)                                                        \
    FIELD(bool, IS_SOUND_ON, true, IsSoundOn)                                                   \
    FIELD(bool, IS_MUSIC_ON, true, IsMusicOn)                                                   \
    FIELD(bool, IS_TUTORIAL_SHOWED, false, IsTutorialShowed)                                    \
    FIELD(bool, IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED, false, IsFirstElementSelectHelperShowed) \
    FIELD(bool, IS_PANEL_INFO_SHOWED, false, IsPanelInfoShowed)                                 \
    FIELD(RateStatus, RATE_STATUS, RateStatus::LATER, Rate_Status)                              \
    FIELD(ElementTypes, RATE_SHOW_ELEMENT, ElementTypes::EARTH, RateShowElement)

struct DefaultData {
#define QEN_DECLARE_FIELD(type, name, initial, controlName) type name = initial;
    QEN_DEFAULT_DATA_FIELDS(QEN_DECLARE_FIELD)
#undef QEN_DECLARE_FIELD

    // visit(name, controlName, member) for each member in file order; Self is DefaultData or const
    // DefaultData.
    template <class Self, class Visit>
    static void ForEachField(Self& self, Visit&& visit) {
#define QEN_VISIT_FIELD(type, name, initial, controlName) visit(#name, #controlName, self.name);
        QEN_DEFAULT_DATA_FIELDS(QEN_VISIT_FIELD)
#undef QEN_VISIT_FIELD
    }

    bool operator==(const DefaultData&) const = default;
};

}  // namespace QEN
