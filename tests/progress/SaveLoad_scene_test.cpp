// The storage component and the progress and settings controls on a headless runtime with a fresh
// data directory: first run, later starts, the unlock cascade, skips, hints, settings, resets and faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "progress/DefaultDataControl.h"
#include "progress/FirstRunData.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveFileCodec.h"
#include "progress/SaveLoad.h"
#include "support/HeadlessRuntime.h"

namespace fs = std::filesystem;
using QEN::SaveLoad;

namespace {
struct Storage {
    explicit Storage(HeadlessRuntime& h, bool reset = false, bool test = false) {
        // The component starts up in its Awake, as when the first scene is built.
        h.runtime().RegisterScene(0, "Start", [reset, test] {
            GameObject* o = CreateObject("QEN.SaveLoad");
            auto* s = o->AddComponent<SaveLoad>();
            s->isReset = reset;
            s->isTest = test;
            if (test) {
                s->elementStatuses[0] = ElementStatus::COMPLETED;
                s->levelStatusesWater[4] = LevelStatus::SKIPPED;
            }
        });
        h.runtime().LoadScene(0);
    }
};

std::vector<uint8_t> Bytes(const std::string& path) {
    std::vector<uint8_t> b;
    std::string e;
    FileSystem::ReadFile(path, &b, &e);
    return b;
}

// A first launch that does `play`, with its data directory copied aside (each headless runtime removes
// its own) for later launches to open; the copy's path.
std::string KeptAfterFirstLaunch(const std::function<void()>& play) {
    std::string dir;
    {
        HeadlessRuntime h;
        dir = h.DataDir();
        Storage s(h);
        play();
        fs::copy(dir, dir + "-kept", fs::copy_options::recursive);
    }
    return dir + "-kept";
}

PlayerDataControl& Player() {
    return *PlayerDataControl::Instance();
}
DefaultDataControl& Settings() {
    return *DefaultDataControl::Instance();
}
}  // namespace

TEST(SaveLoadScene, FirstRunWarnsThriceAndWritesFirstRunFiles) {
    LogCapture log;
    HeadlessRuntime h;
    Storage s(h);
    int warnings = 0;
    for (const auto& l : log.Lines())
        warnings += l.level == LogLevel::Warning && l.text == "File not found!";
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(Bytes(SaveLoad::PathOf("/dflt")), QEN::Serialize(QEN::FirstRunDefaultData()));
    EXPECT_EQ(Bytes(SaveLoad::PathOf("/plyr")), QEN::Serialize(QEN::FirstRunPlayerData()));
    EXPECT_EQ(Bytes(SaveLoad::PathOf("/hnts")), QEN::Serialize(QEN::FirstRunHintsData()));
    EXPECT_EQ(Player().GetElementStatus(ElementTypes::EARTH), ElementStatus::OPEN);
    for (int e = 1; e < 6; ++e)
        EXPECT_EQ(Player().GetElementStatus(static_cast<ElementTypes>(e)), ElementStatus::LOCKED);
    EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 0), LevelStatus::CURRENT);
    EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 1), LevelStatus::LOCKED);
    EXPECT_EQ(Player().GetUsedHints(ElementTypes::AIR, 5), 0);
    EXPECT_TRUE(Settings().IsSoundOn && Settings().IsMusicOn);
    EXPECT_EQ(Settings().Version, 0);
    EXPECT_EQ(Settings().RateShowElement, ElementTypes::EARTH);
}

TEST(SaveLoadScene, ProgressSurvivesARestartAndVersionMinusOneBecomesZero) {
    const std::string kept = KeptAfterFirstLaunch([] {
        Player().SetLevelStatus(ElementTypes::EARTH, 0, LevelStatus::COMPLETED);
        Player().AddHintCount(ElementTypes::AIR, 5);
        Player().AddHintCount(ElementTypes::AIR, 5);
        QEN::DefaultData d = QEN::FirstRunDefaultData();
        d.VERSION = -1;
        d.IS_TUTORIAL_SHOWED = true;
        SaveLoad::Instance()->SaveData(d, "/dflt");
    });
    HeadlessRuntime h;
    Platform::SetDataDir(kept);
    Storage s(h);
    EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 0), LevelStatus::COMPLETED);
    EXPECT_EQ(Player().GetUsedHints(ElementTypes::AIR, 5), 2);
    EXPECT_EQ(Settings().Version, 0);
    EXPECT_TRUE(Settings().IsTutorialShowed);
    fs::remove_all(kept);
}

TEST(SaveLoadScene, ALaunchThatChangesNothingRewritesNothing) {
    const std::string kept =
        KeptAfterFirstLaunch([] { Player().SetLevelStatus(ElementTypes::EARTH, 0, LevelStatus::COMPLETED); });
    const std::string player = kept + "/plyr.dat";
    const auto backupBefore = Bytes(player + ".bak");
    const auto writtenBefore = fs::last_write_time(player);
    HeadlessRuntime h;
    Platform::SetDataDir(kept);
    Storage s(h);  // loads each file and saves it back unchanged
    EXPECT_EQ(fs::last_write_time(player), writtenBefore);
    EXPECT_EQ(Bytes(player + ".bak"), backupBefore) << "the backup stays one real change old";
    Player().SetLevelStatus(ElementTypes::EARTH, 1, LevelStatus::COMPLETED);
    EXPECT_NE(Bytes(player + ".bak"), backupBefore) << "a real change is written and backed up";
    fs::remove_all(kept);
}

TEST(SaveLoadScene, UnlockCascadeAndSkipCount) {
    HeadlessRuntime h;
    Storage s(h);
    PlayerDataControl& p = Player();
    p.SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
    EXPECT_EQ(p.GetElementStatus(ElementTypes::WATER), ElementStatus::OPEN);
    EXPECT_EQ(p.GetLevelStatus(ElementTypes::WATER, 0), LevelStatus::CURRENT);
    p.SetLevelStatus(ElementTypes::WATER, 0, LevelStatus::COMPLETED);
    p.SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);  // Water already open: left alone
    EXPECT_EQ(p.GetLevelStatus(ElementTypes::WATER, 0), LevelStatus::COMPLETED);
    p.SetElementStatus(ElementTypes::FIRE, ElementStatus::COMPLETED);
    EXPECT_EQ(p.GetElementStatus(ElementTypes::STONE), ElementStatus::OPEN);
    p.SetElementStatus(ElementTypes::STONE, ElementStatus::COMPLETED);
    EXPECT_EQ(p.GetElementStatus(ElementTypes::FUN), ElementStatus::OPEN);
    EXPECT_EQ(p.GetLevelStatus(ElementTypes::STONE, 3), LevelStatus::LOCKED);

    p.SetLevelStatus(ElementTypes::AIR, 2, LevelStatus::SKIPPED);
    p.SetLevelStatus(ElementTypes::AIR, 7, LevelStatus::SKIPPED);
    EXPECT_EQ(p.GetUsedSkipCount(ElementTypes::AIR), 2);
    p.SetLevelStatus(ElementTypes::AIR, 7, LevelStatus::COMPLETED);
    EXPECT_EQ(p.GetUsedSkipCount(ElementTypes::AIR), 1);
    EXPECT_EQ(p.GetUsedSkipCount(ElementTypes::FUN), 0);

    // Stone and Fun have no level or hint lists, but the file is still rewritten.
    const auto before = fs::last_write_time(SaveLoad::PathOf("/hnts"));
    p.AddHintCount(ElementTypes::STONE, 0);
    EXPECT_EQ(p.GetUsedHints(ElementTypes::FUN, 0), 0);
    EXPECT_GE(fs::last_write_time(SaveLoad::PathOf("/hnts")), before);
    auto reread = QEN::DeserializePlayerData(Bytes(SaveLoad::PathOf("/plyr")), nullptr);
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, p.PLAYER_DATA);
}

TEST(SaveLoadScene, SettingsSoundSwitchAndRatePrompt) {
    HeadlessRuntime h;
    Storage s(h);
    DefaultDataControl& d = Settings();
    d.ChangeSoundOnOff();
    EXPECT_FALSE(d.IsSoundOn || d.IsMusicOn);
    d.ChangeSoundOnOff();
    EXPECT_TRUE(d.IsSoundOn && d.IsMusicOn);
    for (int i = 0; i < 3; ++i)
        d.SetRateStatus(RateStatus::LATER);
    EXPECT_EQ(d.RateShowElement, ElementTypes::FIRE);
    EXPECT_EQ(d.Rate_Status, RateStatus::LATER);
    d.SetRateStatus(RateStatus::LATER);
    EXPECT_EQ(d.RateShowElement, ElementTypes::FIRE);
    EXPECT_EQ(d.Rate_Status, RateStatus::COMPLETED);
    auto stored = QEN::DeserializeDefaultData(Bytes(SaveLoad::PathOf("/dflt")), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->RATE_STATUS, RateStatus::COMPLETED);
}

TEST(SaveLoadScene, ResetAndTestSwitches) {
    const std::string kept =
        KeptAfterFirstLaunch([] { Player().SetLevelStatus(ElementTypes::EARTH, 3, LevelStatus::COMPLETED); });
    {
        HeadlessRuntime h;
        Platform::SetDataDir(kept);
        Storage s(h, /*reset=*/true);
        EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 3), LevelStatus::LOCKED);
    }
    {
        HeadlessRuntime h;
        Platform::SetDataDir(kept);
        Storage s(h, false, /*test=*/true);
        EXPECT_EQ(Player().GetElementStatus(ElementTypes::EARTH), ElementStatus::COMPLETED);
        EXPECT_EQ(Player().GetLevelStatus(ElementTypes::WATER, 4), LevelStatus::SKIPPED);
        EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 0), LevelStatus::LOCKED);
    }
    fs::remove_all(kept);
}

TEST(SaveLoadScene, UnreadableFileFallsBackToItsBackupThenIsMovedAside) {
    HeadlessRuntime h;
    const std::string dir = h.DataDir();
    fs::create_directories(dir);
    // A good file as backup, garbage as the file itself: the backup is used.
    const auto good = QEN::Serialize(QEN::FirstRunPlayerData());
    std::ofstream(dir + "/plyr.dat.bak", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<long>(good.size()));
    std::ofstream(dir + "/plyr.dat", std::ios::binary) << "not a save file";
    {
        LogCapture log;
        Storage s(h);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "plyr.dat"));
        EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 0), LevelStatus::CURRENT);
    }
    // Both unreadable: the file is moved aside, not deleted, and the game starts from first-run contents.
    std::ofstream(dir + "/hnts.dat", std::ios::binary) << "garbage";
    std::ofstream(dir + "/hnts.dat.bak", std::ios::binary) << "more garbage";
    auto loaded = SaveLoad::Instance()->LoadData<QEN::HintsData>("/hnts");
    EXPECT_FALSE(loaded);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(dir))
        movedAside = movedAside || entry.path().filename().string().rfind("hnts.dat.unreadable-", 0) == 0;
    EXPECT_TRUE(movedAside);
}

TEST(SaveLoadScene, FailedWriteLogsSaveErrorKeepsTheOldFileAndTheChangeInMemory) {
    HeadlessRuntime h;
    Storage s(h);
    const std::string path = SaveLoad::PathOf("/plyr");
    const auto before = Bytes(path);
    // A directory where the temporary file must go makes every write fail, for root too.
    fs::create_directories(path + ".tmp");
    LogCapture log;
    Player().SetLevelStatus(ElementTypes::EARTH, 1, LevelStatus::CURRENT);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save Error: "));
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 1), LevelStatus::CURRENT);
    fs::remove_all(path + ".tmp");
}

TEST(SaveLoadScene, KeyValueHelpers) {
    HeadlessRuntime h;
    Storage s(h);
    SaveLoad& store = *SaveLoad::Instance();
    store.SetBool("flag", true);
    EXPECT_TRUE(store.GetBool("flag"));
    store.SetInt("two", 2);
    EXPECT_FALSE(store.GetBool("two"));
    EXPECT_EQ(store.GetGeneral("absent"), "");
    EXPECT_EQ(store.GetInt("absent"), 0);
    store.SaveList<int>("numbers", {3, 1, 4});
    EXPECT_EQ(store.LoadList<int>("numbers"), (std::vector<int>{3, 1, 4}));
    EXPECT_TRUE(store.LoadList<int>("absent").empty());
    store.ResetGame();
    EXPECT_FALSE(store.GetBool("flag"));
}
