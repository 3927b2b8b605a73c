/*
 * Keeps progress and hint counts in two records and works on them through range-checked getters
 * and setters. The records have to be loaded before the getters tell anything about the player;
 * loading fills them from SaveLoad or from first-run contents. SetElementStatus carries the
 * unlocking rule and uses SetLevelStatus to open the next element's first level. The changing
 * methods end by saving the record they touched.
 */
#include "progress/PlayerDataControl.h"

#include "core/Constants.h"
#include "progress/SaveLoad.h"
#include "savefile/FirstRunData.h"

namespace {
// The storage component writes valid files before the first load; a missing one only happens when the
// data directory cannot be written or the file read at all (and it has no readable backup), and then
// play goes on from first-run contents in memory.
template <class T>
T LoadOr(const char* name, T (*firstRun)()) {
    // Both a missing store and a failed load fall through to firstRun. The result is only
    // returned, not saved, so the file changes at the next save.
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        if (auto record = store->LoadData<T>(name)) return std::move(*record);
    return firstRun();
}
}  // namespace

void PlayerDataControl::LoadData() {
    LoadPlayerData();
    LoadHintsData();
}

void PlayerDataControl::LoadPlayerData() {
    PLAYER_DATA = LoadOr<QEN::PlayerData>(QEN::FileNames::PLAYER_DATA_NAME, QEN::FirstRunPlayerData);
}

void PlayerDataControl::SavePlayerData() {
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        store->SaveData(PLAYER_DATA, QEN::FileNames::PLAYER_DATA_NAME);
}

void PlayerDataControl::LoadHintsData() {
    HINTS_DATA = LoadOr<QEN::HintsData>(QEN::FileNames::HINTS_DATA_NAME, QEN::FirstRunHintsData);
}

void PlayerDataControl::SaveHintsData() {
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        store->SaveData(HINTS_DATA, QEN::FileNames::HINTS_DATA_NAME);
}

ElementStatus PlayerDataControl::GetElementStatus(ElementTypes elementType) const {
    const int i = static_cast<int>(elementType);
    const auto& list = PLAYER_DATA.ELEMENT_STATUSES;
    // An index outside the list, as with a short record, reads as LOCKED.
    return i >= 0 && i < list.Count() ? list[i] : ElementStatus::LOCKED;
}

// The next element opens whatever status is given here, since elementStatus is not examined. It is
// changed only while LOCKED, so repeating the call does not set back an element already in
// progress.
void PlayerDataControl::SetElementStatus(ElementTypes elementType, ElementStatus elementStatus) {
    auto& list = PLAYER_DATA.ELEMENT_STATUSES;
    auto set = [&](ElementTypes e, ElementStatus s) {
        const int i = static_cast<int>(e);
        if (i >= 0 && i < list.Count()) list.Set(i, s);
    };
    set(elementType, elementStatus);
    switch (elementType) {
        case ElementTypes::EARTH:
        case ElementTypes::WATER:
        case ElementTypes::AIR: {
            // Depends on the enum's order: the value after an element is the one it unlocks.
            const auto next = static_cast<ElementTypes>(static_cast<int>(elementType) + 1);
            if (GetElementStatus(next) == ElementStatus::LOCKED) {
                set(next, ElementStatus::OPEN);
                // This saves too, after the element was opened, so both statuses are handed to the
                // store even before the save at the end.
                SetLevelStatus(next, 0, LevelStatus::CURRENT);
            }
            break;
        }
        case ElementTypes::FIRE:
            if (GetElementStatus(ElementTypes::STONE) == ElementStatus::LOCKED)
                set(ElementTypes::STONE, ElementStatus::OPEN);
            break;
        case ElementTypes::STONE:
            if (GetElementStatus(ElementTypes::FUN) == ElementStatus::LOCKED)
                set(ElementTypes::FUN, ElementStatus::OPEN);
            break;
        case ElementTypes::FUN:
            break;
    }
    SavePlayerData();
}

LevelStatus PlayerDataControl::GetLevelStatus(ElementTypes elementType, int levelIndex) const {
    const auto* list = PLAYER_DATA.LevelStatuses(elementType);
    if (!list || levelIndex < 0 || levelIndex >= list->Count()) return LevelStatus::LOCKED;
    return (*list)[levelIndex];
}

void PlayerDataControl::SetLevelStatus(ElementTypes elementType, int levelIndex, LevelStatus levelStatus) {
    auto* list = PLAYER_DATA.LevelStatuses(elementType);
    if (list && levelIndex >= 0 && levelIndex < list->Count()) list->Set(levelIndex, levelStatus);
    SavePlayerData();
}

int PlayerDataControl::GetUsedSkipCount(ElementTypes elementType) const {
    const auto* list = PLAYER_DATA.LevelStatuses(elementType);
    if (!list) return 0;
    int count = 0;
    // The smaller of the constant and the list's length bounds the loop, so levels past the
    // constant are not counted. SKIPPED, CURRENT, SKIPPED gives 2.
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT && i < list->Count(); ++i)
        count += (*list)[i] == LevelStatus::SKIPPED ? 1 : 0;
    return count;
}

void PlayerDataControl::AddHintCount(ElementTypes elementType, int levelIndex) {
    auto* list = HINTS_DATA.UsedHints(elementType);
    // A count of 2 becomes 3; an index out of range leaves the list alone.
    if (list && levelIndex >= 0 && levelIndex < list->Count()) list->Set(levelIndex, (*list)[levelIndex] + 1);
    SaveHintsData();
}

int PlayerDataControl::GetUsedHints(ElementTypes elementType, int levelIndex) const {
    const auto* list = HINTS_DATA.UsedHints(elementType);
    if (!list || levelIndex < 0 || levelIndex >= list->Count()) return 0;
    return (*list)[levelIndex];
}
