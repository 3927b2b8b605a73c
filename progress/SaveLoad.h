#pragma once
// The storage component: the three save files (settings, progress, hints) in the private data
// directory, their first-run and reset logic, and helpers over the key-value store. Created in the first
// scene before anything reads progress or settings; it survives scene loads.
// Writes are atomic (temporary file, fsync, rename, previous version kept as .bak); a failed write logs
// "Save Error: <reason>" and leaves the old file. Reading, by what is found under the name:
// - a record: it is used, its lists padded to the game's lengths;
// - nothing: "File not found!"; the backup, if it decodes, is put back under the name and used;
// - bytes that do not decode: logged and moved aside (the three newest such copies are kept); the
//   backup, if it decodes, is put back under the name (and stays the backup) and used;
// - a file the disk will not give (permission, I/O error), main or backup: "Save Error: <reason>" and
//   saving of that file is off until the game restarts; nothing of it is moved or written, and play goes
//   on with its backup when that decodes.
// Otherwise the caller starts the file afresh from first-run contents.
// A write that fails keeps its bytes, and every later save tries them again before its own. What the
// player is told of all this is `Status()`, fed also by the store behind the data directory where there
// is one (the browser's): a store that could not be read counts as an unreadable file.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/Enums.h"
#include "engine/SingleInstance.h"
#include "progress/StorageStatus.h"
#include "savefile/DefaultData.h"
#include "savefile/HintsData.h"
#include "savefile/PlayerData.h"

class KeyValueStore;

namespace QEN {

namespace FileNames {
inline constexpr const char* DEFAULT_DATA_NAME = "/dflt";
inline constexpr const char* PLAYER_DATA_NAME = "/plyr";
inline constexpr const char* HINTS_DATA_NAME = "/hnts";
}  // namespace FileNames

class SaveLoad : public SingleInstance<SaveLoad> {
public:
    bool isReset = false;
    bool isTest = false;
    std::array<ElementStatus, ELEMENT_TYPES_COUNT> elementStatuses{};
    std::array<LevelStatus, GameConstants::LEVELS_IN_MAIN_ELEMENT> levelStatusesEarth{};
    std::array<LevelStatus, GameConstants::LEVELS_IN_MAIN_ELEMENT> levelStatusesWater{};
    std::array<LevelStatus, GameConstants::LEVELS_IN_MAIN_ELEMENT> levelStatusesAir{};
    std::array<LevelStatus, GameConstants::LEVELS_IN_MAIN_ELEMENT> levelStatusesFire{};

    void Awake() override;
    void OnDestroy() override;

    static std::string PathOf(const std::string& fileName);  // data dir + name + ".dat"
    bool SaveData(const DefaultData& data, const std::string& fileName);
    bool SaveData(const PlayerData& data, const std::string& fileName);
    bool SaveData(const HintsData& data, const std::string& fileName);
    template <class T>
    std::optional<T> LoadData(const std::string& fileName);
    // Whether a file could not be read for a reason of the disk, so that nothing is written to it.
    bool IsSavingOff(const std::string& fileName) const { return savingOff.contains(fileName); }
    const StorageStatus& Status() const { return status; }

    void SetFirstData(bool isHardReset);
    void ResetGame();

    // Key-value store helpers.
    void ClearKeyValueStore();
    std::string GetGeneral(const std::string& description);
    void SetGeneral(const std::string& description, const std::string& value);
    int GetInt(const std::string& description);
    void SetInt(const std::string& description, int value);
    float GetFloat(const std::string& description);
    void SetFloat(const std::string& description, float value);
    void SetBool(const std::string& name, bool booleanValue);
    bool GetBool(const std::string& name);
    bool HasKey(const std::string& key);
    // A list stored as the JSON text of {"list": [...]}; a key with no text (or bad text) loads empty.
    template <class T>
    void SaveList(const std::string& description, const std::vector<T>& list) {
        SetGeneral(description, nlohmann::json{{"list", list}}.dump());
    }
    template <class T>
    std::vector<T> LoadList(const std::string& description) {
        const auto j = nlohmann::json::parse(GetGeneral(description), nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("list") || !j["list"].is_array()) return {};
        try {
            return j["list"].get<std::vector<T>>();
        } catch (const nlohmann::json::exception&) {
            return {};
        }
    }

    // How many moved-aside copies of an undecodable file are kept, the newest.
    static constexpr size_t UNREADABLE_COPIES_KEPT = 3;

private:
    bool Write(const std::string& fileName, const std::vector<uint8_t>& bytes);
    bool WriteNow(const std::string& fileName, const std::vector<uint8_t>& bytes);
    void SwitchSavingOff(const std::string& fileName, const std::string& reason);
    bool MoveAside(const std::string& path);
    static void RemoveLeftoverTemporaries();
    void SaveDefaultData(bool isHardReset);
    void SavePlayerData(bool isHardReset);
    void SaveHintsData(bool isHardReset);
    void Test();
    static KeyValueStore& Store();
    std::map<std::string, std::string> savingOff;         // file name -> why it could not be read
    std::map<std::string, std::vector<uint8_t>> unsaved;  // file name -> bytes a write failed to put there
    StorageStatus status;
    bool listening = false;  // to the store's write-backs (a duplicate that never woke is not)
};

}  // namespace QEN
