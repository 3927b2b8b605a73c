/*
 * Builds the records for a first run and lengthens the lists of records read from a file. The
 * sequence of Add and Set calls matters as much as the resulting values, because each call raises
 * the modification counter saved with the list.
 */
#include "savefile/FirstRunData.h"

#include <initializer_list>

#include "core/Constants.h"

namespace QEN {

DefaultData FirstRunDefaultData() {
    DefaultData data;
    data.VERSION = 0;
    return data;
}

PlayerData FirstRunPlayerData() {
    PlayerData data;
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e)
        data.ELEMENT_STATUSES.Add(ElementStatus::LOCKED);
    // Added as LOCKED and then overwritten, so the counter ends one above the number of elements:
    // 6 Adds and 1 Set give 7.
    data.ELEMENT_STATUSES.Set(0, ElementStatus::OPEN);
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i) {
        data.LEVEL_STATUSES_EARTH.Add(LevelStatus::LOCKED);
        data.LEVEL_STATUSES_WATER.Add(LevelStatus::LOCKED);
        data.LEVEL_STATUSES_AIR.Add(LevelStatus::LOCKED);
        data.LEVEL_STATUSES_FIRE.Add(LevelStatus::LOCKED);
    }
    // Leaves this list's counter at 21 for 20 levels, while the other three stay at 20.
    data.LEVEL_STATUSES_EARTH.Set(0, LevelStatus::CURRENT);
    return data;
}

HintsData FirstRunHintsData() {
    HintsData data;
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i) {
        data.USED_HINTS_EARTH.Add(0);
        data.USED_HINTS_WATER.Add(0);
        data.USED_HINTS_AIR.Add(0);
        data.USED_HINTS_FIRE.Add(0);
    }
    return data;
}

namespace {
template <class T>
void PadTo(NetList<T>& list, int32_t count) {
    // A list of 18 entries padded to 20 gets two Adds and a counter raised by 2; one that is long
    // enough is not touched.
    while (list.Count() < count)
        list.Add(T{});
}
}  // namespace

void PadToGameLengths(DefaultData&) {}

void PadToGameLengths(PlayerData& data) {
    PadTo(data.ELEMENT_STATUSES, ELEMENT_TYPES_COUNT);
    for (auto* list : {&data.LEVEL_STATUSES_EARTH, &data.LEVEL_STATUSES_WATER, &data.LEVEL_STATUSES_AIR,
                       &data.LEVEL_STATUSES_FIRE})
        PadTo(*list, GameConstants::LEVELS_IN_MAIN_ELEMENT);
}

void PadToGameLengths(HintsData& data) {
    for (auto* list :
         {&data.USED_HINTS_EARTH, &data.USED_HINTS_WATER, &data.USED_HINTS_AIR, &data.USED_HINTS_FIRE})
        PadTo(*list, GameConstants::LEVELS_IN_MAIN_ELEMENT);
}

}  // namespace QEN
