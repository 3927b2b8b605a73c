#include "progress/SaveLoad.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/DataPersistence.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "savefile/FirstRunData.h"
#include "savefile/NrbfReader.h"
#include "savefile/SaveFileCodec.h"

namespace QEN {

namespace {

// One copy of a save file as found on the disk.
template <class T>
struct Found {
    FileSystem::ReadStatus status = FileSystem::ReadStatus::MISSING;
    std::vector<uint8_t> bytes;
    std::optional<T> record;  // when the bytes decode
    std::string error;

    bool Damaged() const { return status == FileSystem::ReadStatus::OK && !record; }
};

template <class T>
Found<T> Examine(const std::string& path) {
    Found<T> found;
    // Only what a stream can need is read: whatever follows it is ignored unseen.
    found.status = FileSystem::ReadPrefix(path, NrbfReader::MAX_STREAM_BYTES, &found.bytes, &found.error);
    if (found.status == FileSystem::ReadStatus::OK) found.record = Deserialize<T>(found.bytes, &found.error);
    return found;
}

template <class T>
std::optional<T> Padded(std::optional<T> record) {
    if (record) PadToGameLengths(*record);
    return record;
}

// Splits a path into its directory and its file name.
std::pair<std::string, std::string> Split(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

void SaveLoad::Awake() {
    if (!ClaimLongLivedInstance()) return;
    // Files made up in place of a store that could not be read must never reach it.
    if (const std::optional<std::string> failure = DataPersistence::ReadFailure()) {
        Log::Error("Save Error: " + *failure + "; nothing is saved until the game restarts");
        status.Unreadable("store");
    }
    DataPersistence::SetWriteBackListener([this](bool stored, const std::string& reason) {
        if (!stored) Log::Error("Save Error: " + reason);
        status.WriteBack(stored);
    });
    listening = true;
    RemoveLeftoverTemporaries();
    SetFirstData(false);
    PlayerDataControl::Instance()->LoadPlayerData();
    PlayerDataControl::Instance()->LoadHintsData();
    DefaultDataControl::Instance()->LoadData();
}

void SaveLoad::OnDestroy() {
    if (listening) DataPersistence::SetWriteBackListener({});
}

std::string SaveLoad::PathOf(const std::string& fileName) {
    return Platform::DataDir() + fileName + ".dat";
}

// The data directory is this process's alone (the game holds its lock), so a temporary file of ours
// found there at start-up is what a save cut short by a crash left behind.
void SaveLoad::RemoveLeftoverTemporaries() {
    const std::string& dir = Platform::DataDir();
    const std::string prefix = dir + "/";
    const std::array<std::string, 4> files{
        Split(PathOf(FileNames::DEFAULT_DATA_NAME)).second, Split(PathOf(FileNames::PLAYER_DATA_NAME)).second,
        Split(PathOf(FileNames::HINTS_DATA_NAME)).second, std::string(KeyValueStore::DEFAULT_FILE_NAME)};
    for (const std::string& name : FileSystem::ListDirectory(dir))
        for (const std::string& file : files)
            if (FileSystem::IsTemporaryOf(name, file)) {
                std::string ignored;
                FileSystem::Remove(prefix + name, &ignored);
            }
}

void SaveLoad::SwitchSavingOff(const std::string& fileName, const std::string& reason) {
    if (!savingOff.emplace(fileName, reason).second) return;
    status.Unreadable(fileName);
    Log::Error("Save Error: " + reason + "; " + PathOf(fileName) + " is not saved until the game restarts");
}

// Keeps an undecodable file for inspection under `<path>.unreadable-<time>`, and only the newest few.
bool SaveLoad::MoveAside(const std::string& path) {
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    // Where the clock is coarse (the browser's), two moves can fall in one tick: never overwrite a copy.
    while (FileSystem::Exists(path + ".unreadable-" + std::to_string(stamp)))
        ++stamp;
    const std::string aside = path + ".unreadable-" + std::to_string(stamp);
    std::string error;
    if (!FileSystem::Rename(path, aside, &error)) {
        Log::Error("Could not move the unreadable file aside: " + error);
        return false;
    }
    Log::Error("Moved the unreadable file aside to " + aside);
    const auto [dir, file] = Split(path);
    const std::string prefix = file + ".unreadable-";
    std::vector<std::string> copies;
    for (std::string& name : FileSystem::ListDirectory(dir))
        if (name.starts_with(prefix)) copies.push_back(std::move(name));
    // Newest first: the stamps are decimal numbers without leading zeros.
    std::sort(copies.begin(), copies.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    for (size_t i = UNREADABLE_COPIES_KEPT; i < copies.size(); ++i)
        if (!FileSystem::Remove(dir + "/" + copies[i], &error)) Log::Warning(error);
    return true;
}

bool SaveLoad::Write(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    if (IsSavingOff(fileName)) return false;
    unsaved[fileName] = bytes;
    // What earlier saves could not write goes again with this one.
    for (auto it = unsaved.begin(); it != unsaved.end();)
        it = WriteNow(it->first, it->second) ? unsaved.erase(it) : std::next(it);
    status.Unsaved(!unsaved.empty());
    return !unsaved.contains(fileName);
}

bool SaveLoad::WriteNow(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    std::string error;
    // Every launch saves all three files back as it read them: an unchanged file is left alone, which
    // spares the device a durable write and keeps its backup one real change old. After a failed
    // write-back it is written all the same, as that is what sends the directory to the store again.
    std::vector<uint8_t> current;
    if (!status.WriteBackFailed() &&
        FileSystem::ReadPrefix(PathOf(fileName), bytes.size() + 1, &current, &error) ==
            FileSystem::ReadStatus::OK &&
        current == bytes)
        return true;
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
    Found<T> main = Examine<T>(path);
    if (main.record) return Padded(std::move(main.record));
    if (main.status == FileSystem::ReadStatus::MISSING)
        Log::Warning("File not found!");
    else if (main.Damaged())
        Log::Error("Load Error: " + path + ": " + main.error);
    else
        SwitchSavingOff(fileName, main.error);

    // The previous version, kept by every write, is the next best.
    const std::string backupPath = FileSystem::BackupPath(path);
    Found<T> backup = Examine<T>(backupPath);
    if (backup.status == FileSystem::ReadStatus::FAILED) SwitchSavingOff(fileName, backup.error);
    if (backup.Damaged()) Log::Error("Load Error: " + backupPath + ": " + backup.error);
    // A copy the disk would not give may be the only good one: nothing is moved or written over it.
    if (main.Damaged() && !IsSavingOff(fileName) && !MoveAside(path))
        SwitchSavingOff(fileName, "cannot move aside " + path);
    if (!backup.record) return std::nullopt;
    Log::Warning("Using the backup " + backupPath);
    if (!IsSavingOff(fileName)) {
        // Back under the name, while it stays the backup: no file is replaced, so none is kept aside.
        std::string error;
        if (!FileSystem::WriteFileAtomic(path, backup.bytes, &error)) Log::Error("Save Error: " + error);
    }
    return Padded(std::move(backup.record));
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
