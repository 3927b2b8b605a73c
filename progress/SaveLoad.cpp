#include "progress/SaveLoad.h"

#include <chrono>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "progress/DefaultDataControl.h"
#include "progress/FirstRunData.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveFileCodec.h"

namespace QEN {

void SaveLoad::Awake() {
    if (!ClaimInstance(instance, this)) return;
    DontDestroyOnLoad(&gameObject());
    SetFirstData(false);
    PlayerDataControl::Instance()->LoadPlayerData();
    PlayerDataControl::Instance()->LoadHintsData();
    DefaultDataControl::Instance()->LoadData();
}

std::string SaveLoad::PathOf(const std::string& fileName) {
    return Platform::DataDir() + fileName + ".dat";
}

bool SaveLoad::Write(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    std::string error;
    // Every launch saves all three files back as it read them: an unchanged file is left alone, which
    // spares the device a durable write and keeps its backup one real change old.
    std::vector<uint8_t> current;
    if (FileSystem::ReadFile(PathOf(fileName), &current, &error) && current == bytes) return true;
    if (!FileSystem::WriteFileAtomic(PathOf(fileName), bytes, &error)) {
        Log::Error("Save Error: " + error);
        return false;
    }
    return true;
}

bool SaveLoad::SaveData(const DefaultData& data, const std::string& fileName) {
    return Write(fileName, Serialize(data));
}
bool SaveLoad::SaveData(const PlayerData& data, const std::string& fileName) {
    return Write(fileName, Serialize(data));
}
bool SaveLoad::SaveData(const HintsData& data, const std::string& fileName) {
    return Write(fileName, Serialize(data));
}

template <class T>
std::optional<T> SaveLoad::LoadData(const std::string& fileName) {
    const std::string path = PathOf(fileName);
    if (!FileSystem::Exists(path)) {
        Log::Warning("File not found!");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (FileSystem::ReadFile(path, &bytes, &error)) {
        if (auto record = Deserialize<T>(bytes, &error)) return record;
    }
    Log::Error("Load Error: " + path + ": " + error);
    // The previous version, kept by every write, usually decodes.
    const std::string backup = FileSystem::BackupPath(path);
    std::vector<uint8_t> backupBytes;
    std::string backupError;
    if (FileSystem::ReadFile(backup, &backupBytes, &backupError)) {
        if (auto record = Deserialize<T>(backupBytes, &backupError)) {
            Log::Warning("Using the backup " + backup);
            return record;
        }
    }
    // Neither decodes: keep the damaged file for inspection and start this file afresh.
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    const std::string aside = path + ".unreadable-" + std::to_string(stamp);
    std::string renameError;
    if (FileSystem::Rename(path, aside, &renameError))
        Log::Error("Moved the unreadable file aside to " + aside);
    else
        Log::Error("Could not move the unreadable file aside: " + renameError);
    return std::nullopt;
}

template std::optional<DefaultData> SaveLoad::LoadData<DefaultData>(const std::string&);
template std::optional<PlayerData> SaveLoad::LoadData<PlayerData>(const std::string&);
template std::optional<HintsData> SaveLoad::LoadData<HintsData>(const std::string&);

void SaveLoad::SaveDefaultData(bool isHardReset) {
    std::optional<DefaultData> data = LoadData<DefaultData>(FileNames::DEFAULT_DATA_NAME);
    if (isHardReset || !data || isReset)
        data = FirstRunDefaultData();
    else if (data->VERSION == -1)
        data->VERSION = 0;
    SaveData(*data, FileNames::DEFAULT_DATA_NAME);
}

void SaveLoad::SavePlayerData(bool isHardReset) {
    std::optional<PlayerData> data = LoadData<PlayerData>(FileNames::PLAYER_DATA_NAME);
    if (isHardReset || !data || isReset) data = FirstRunPlayerData();
    SaveData(*data, FileNames::PLAYER_DATA_NAME);
}

void SaveLoad::SaveHintsData(bool isHardReset) {
    std::optional<HintsData> data = LoadData<HintsData>(FileNames::HINTS_DATA_NAME);
    if (isHardReset || !data || isReset) data = FirstRunHintsData();
    SaveData(*data, FileNames::HINTS_DATA_NAME);
}

void SaveLoad::Test() {
    if (!isTest) return;
    std::optional<PlayerData> data = LoadData<PlayerData>(FileNames::PLAYER_DATA_NAME);
    if (!data) return;
    for (int e = 0; e < ELEMENT_TYPES_COUNT && e < data->ELEMENT_STATUSES.Count(); ++e)
        data->ELEMENT_STATUSES.Set(e, elementStatuses[static_cast<size_t>(e)]);
    const std::array<std::pair<NetList<LevelStatus>*, const std::array<LevelStatus, 20>*>, 4> lists{{
        {&data->LEVEL_STATUSES_EARTH, &levelStatusesEarth},
        {&data->LEVEL_STATUSES_WATER, &levelStatusesWater},
        {&data->LEVEL_STATUSES_AIR, &levelStatusesAir},
        {&data->LEVEL_STATUSES_FIRE, &levelStatusesFire},
    }};
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i)
        for (auto& [list, statuses] : lists)
            if (i < list->Count()) list->Set(i, (*statuses)[static_cast<size_t>(i)]);
    SaveData(*data, FileNames::PLAYER_DATA_NAME);
}

void SaveLoad::SetFirstData(bool isHardReset) {
    SaveDefaultData(isHardReset);
    SavePlayerData(isHardReset);
    SaveHintsData(isHardReset);
    Test();
}

void SaveLoad::ResetGame() {
    ClearKeyValueStore();
    SetFirstData(true);
}

}  // namespace QEN
