#include "progress/DefaultDataControl.h"

#include "progress/SaveLoad.h"
#include "savefile/FirstRunData.h"

void DefaultDataControl::LoadDefaultData() {
    std::optional<QEN::DefaultData> data;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        data = store->LoadData<QEN::DefaultData>(QEN::FileNames::DEFAULT_DATA_NAME);
    DEFAULT_DATA = data ? *data : QEN::FirstRunDefaultData();
    Version = DEFAULT_DATA.VERSION;
    IsSoundOn = DEFAULT_DATA.IS_SOUND_ON;
    IsMusicOn = DEFAULT_DATA.IS_MUSIC_ON;
    IsFirstElementSelectHelperShowed = DEFAULT_DATA.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED;
    IsTutorialShowed = DEFAULT_DATA.IS_TUTORIAL_SHOWED;
    IsPanelInfoShowed = DEFAULT_DATA.IS_PANEL_INFO_SHOWED;
    Rate_Status = DEFAULT_DATA.RATE_STATUS;
    RateShowElement = DEFAULT_DATA.RATE_SHOW_ELEMENT;
}

void DefaultDataControl::SaveDefaultData() {
    DEFAULT_DATA.VERSION = Version;
    DEFAULT_DATA.IS_SOUND_ON = IsSoundOn;
    DEFAULT_DATA.IS_MUSIC_ON = IsMusicOn;
    DEFAULT_DATA.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = IsFirstElementSelectHelperShowed;
    DEFAULT_DATA.IS_TUTORIAL_SHOWED = IsTutorialShowed;
    DEFAULT_DATA.IS_PANEL_INFO_SHOWED = IsPanelInfoShowed;
    DEFAULT_DATA.RATE_STATUS = Rate_Status;
    DEFAULT_DATA.RATE_SHOW_ELEMENT = RateShowElement;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        store->SaveData(DEFAULT_DATA, QEN::FileNames::DEFAULT_DATA_NAME);
}

void DefaultDataControl::ChangeSoundOnOff() {
    IsSoundOn = !IsSoundOn;
    IsMusicOn = !IsMusicOn;
    SaveDefaultData();
    soundSwitched.Emit();
}

void DefaultDataControl::SetFirstElementSelectHelperShowed(bool isShow) {
    IsFirstElementSelectHelperShowed = isShow;
    SaveDefaultData();
}

void DefaultDataControl::SetTutorialShowed() {
    IsTutorialShowed = true;
    SaveDefaultData();
}

void DefaultDataControl::SetPanelInfoShowed() {
    IsPanelInfoShowed = true;
    SaveDefaultData();
}

void DefaultDataControl::SetRateStatus(RateStatus rateStatus) {
    Rate_Status = rateStatus;
    if (rateStatus == RateStatus::LATER) {
        switch (RateShowElement) {
            case ElementTypes::EARTH:
                RateShowElement = ElementTypes::WATER;
                break;
            case ElementTypes::WATER:
                RateShowElement = ElementTypes::AIR;
                break;
            case ElementTypes::AIR:
                RateShowElement = ElementTypes::FIRE;
                break;
            case ElementTypes::FIRE:
                Rate_Status = RateStatus::COMPLETED;
                break;
            default:
                break;
        }
    }
    SaveDefaultData();
}
