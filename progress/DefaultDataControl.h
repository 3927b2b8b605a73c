#pragma once
// The player's settings and the interface's one-time flags, written to the settings file on every change.
// Sound and music share one switch. The fields hold false / 0 until the settings file is loaded.
#include "core/Enums.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "savefile/DefaultData.h"

class DefaultDataControl : public Singleton<DefaultDataControl> {
public:
    QEN::DefaultData DEFAULT_DATA;
    int Version = 0;
    bool IsSoundOn = false;
    bool IsMusicOn = false;
    bool IsFirstElementSelectHelperShowed = false;
    bool IsTutorialShowed = false;
    bool IsPanelInfoShowed = false;
    RateStatus Rate_Status = RateStatus::LATER;
    ElementTypes RateShowElement = ElementTypes::EARTH;
    // After the sound and music switch turned and was saved; the players read it again.
    Event<> soundSwitched;

    void LoadData() { LoadDefaultData(); }
    void LoadDefaultData();
    void SaveDefaultData();
    void ChangeSoundOnOff();
    void SetFirstElementSelectHelperShowed(bool isShow);
    void SetTutorialShowed();
    void SetPanelInfoShowed();
    void SetRateStatus(RateStatus rateStatus);
};
