#pragma once
// The player's settings and the interface's one-time flags, written to the settings file on every change.
// Sound and music share one switch. The fields hold false / 0 until the settings file is loaded.
// Each field is a name for its member of DEFAULT_DATA (from the record's field list), so loading and
// saving copy nothing field by field.
#include "core/Enums.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "savefile/DefaultData.h"

class DefaultDataControl : public Singleton<DefaultDataControl> {
public:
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

    QEN::DefaultData DEFAULT_DATA = Cleared();
    // Version, IsSoundOn, IsMusicOn, IsTutorialShowed, IsFirstElementSelectHelperShowed, IsPanelInfoShowed,
    // Rate_Status, RateShowElement.
#define QEN_CONTROL_FIELD(type, name, initial, controlName) type& controlName = DEFAULT_DATA.name;
    QEN_DEFAULT_DATA_FIELDS(QEN_CONTROL_FIELD)
#undef QEN_CONTROL_FIELD

private:
    // Every member false / 0: the fields before the settings file is loaded.
    static QEN::DefaultData Cleared();
};
