/*
 * Loads the settings into one record, falling back to first-run values, and has the setters change
 * it and then save it whole.
 */
#include "progress/DefaultDataControl.h"

#include "progress/SaveLoad.h"
#include "savefile/FirstRunData.h"

void DefaultDataControl::LoadDefaultData() {
    std::optional<QEN::DefaultData> data;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        data = store->LoadData<QEN::DefaultData>(QEN::FileNames::DEFAULT_DATA_NAME);
    // Assigned into the existing object, so the references bound to its members stay valid and
    // show the loaded values.
    DEFAULT_DATA = data ? *data : QEN::FirstRunDefaultData();
}

// Static because it initialises DEFAULT_DATA while the object is still being constructed; it
// overwrites whatever values the record starts with.
QEN::DefaultData DefaultDataControl::Cleared() {
    QEN::DefaultData data;
    QEN::DefaultData::ForEachField(data,
                                   [](std::string_view, std::string_view, auto& member) { member = {}; });
    return data;
}

void DefaultDataControl::SaveDefaultData() {
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        store->SaveData(DEFAULT_DATA, QEN::FileNames::DEFAULT_DATA_NAME);
}

void DefaultDataControl::ChangeSoundOnOff() {
    IsSoundOn = !IsSoundOn;
    IsMusicOn = !IsMusicOn;
    SaveDefaultData();
    // Emitted last, so listeners that read the flags find them switched.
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
    // LATER moves RateShowElement on: with EARTH stored, WATER comes next. After FIRE none is
    // left, so COMPLETED replaces the LATER stored above.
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
