#pragma once
// The player's progress in memory: element and level statuses, hints per level, the element and level
// being played, and whether analytics is ready. Every change is written to its file at once.
// STONE and FUN have an element status only: their level and hint calls read LOCKED / 0 and change
// nothing, but still rewrite the file.
#include "core/Enums.h"
#include "engine/Singleton.h"
#include "savefile/HintsData.h"
#include "savefile/PlayerData.h"

class PlayerDataControl : public Singleton<PlayerDataControl> {
public:
    QEN::PlayerData PLAYER_DATA;
    QEN::HintsData HINTS_DATA;
    ElementTypes SelectedElement = ElementTypes::EARTH;
    int SelectedLevel = 0;
    bool IsInitialize = false;

    // The record's own lists (not copies).
    QEN::NetList<ElementStatus>& ElementStatuses() { return PLAYER_DATA.ELEMENT_STATUSES; }

    void LoadData();
    void LoadPlayerData();
    void SavePlayerData();
    void LoadHintsData();
    void SaveHintsData();

    ElementStatus GetElementStatus(ElementTypes elementType) const;
    void SetElementStatus(ElementTypes elementType, ElementStatus elementStatus);
    LevelStatus GetLevelStatus(ElementTypes elementType, int levelIndex) const;
    void SetLevelStatus(ElementTypes elementType, int levelIndex, LevelStatus levelStatus);
    int GetUsedSkipCount(ElementTypes elementType) const;
    void AddHintCount(ElementTypes elementType, int levelIndex);
    int GetUsedHints(ElementTypes elementType, int levelIndex) const;
};
