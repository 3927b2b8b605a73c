#pragma once
// QEN::DefaultData: the settings record stored in the settings file. A newly constructed record has
// VERSION -1 (never versioned); the first-run record written by the storage component has 0.
#include <cstdint>

#include "core/Enums.h"

namespace QEN {

struct DefaultData {
    int32_t VERSION = -1;
    bool IS_SOUND_ON = true;
    bool IS_MUSIC_ON = true;
    bool IS_TUTORIAL_SHOWED = false;
    bool IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = false;
    bool IS_PANEL_INFO_SHOWED = false;
    RateStatus RATE_STATUS = RateStatus::LATER;
    ElementTypes RATE_SHOW_ELEMENT = ElementTypes::EARTH;

    bool operator==(const DefaultData&) const = default;
};

}  // namespace QEN
