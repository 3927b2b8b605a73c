// The storage component and the progress and settings controls on a headless runtime with a fresh
// data directory: first run, later starts, the unlock cascade, skips, hints, settings, resets, and what a
// start finds: missing, damaged and unreadable files, unnamed values and short lists; what the player is
// told when progress cannot be read or kept, and the retry of a failed save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "content/DumpSections.h"
#include "engine/Dump.h"
#include "engine/Log.h"
#include "engine/platform/DataPersistence.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "progress/DefaultDataControl.h"
#include "progress/PlayerDataControl.h"
#include "progress/SaveLoad.h"
#include "savefile/FirstRunData.h"
#include "savefile/SaveFileCodec.h"
#include "support/FileFaults.h"
#include "support/HeadlessRuntime.h"
#include "tests/interop/InteropStates.h"

namespace fs = std::filesystem;
using QEN::SaveLoad;

namespace {
// Constructing one is a launch: it builds a scene whose single object carries the storage
// component. Files and the data directory must be in place before that, because the component
// loads them as it starts. It keeps nothing itself; the component lives in the runtime passed in.
struct Storage {
    explicit Storage(HeadlessRuntime& h, bool reset = false, bool test = false) {
        // The component starts up in its Awake, as when the first scene is built.
        h.runtime().RegisterScene(0, "Start", [reset, test] {
            // The switches are assigned after AddComponent, so they count only because Awake runs
            // once this function has set them.
            GameObject* o = CreateObject("QEN.SaveLoad");
            auto* s = o->AddComponent<SaveLoad>();
            s->isReset = reset;
            s->isTest = test;
            // Two values that differ from a first run, one for an element and one for a level, by
            // which ResetAndTestSwitches recognises the test data.
            if (test) {
                s->elementStatuses[0] = ElementStatus::COMPLETED;
                s->levelStatusesWater[4] = LevelStatus::SKIPPED;
            }
        });
        h.runtime().LoadScene(0);
    }
};

// ReadFile's verdict and error text are dropped here, so callers compare the bytes they get with
// the ones they expect.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::vector<uint8_t> b;
    std::string e;
    FileSystem::ReadFile(path, &b, &e);
    return b;
}

// A first launch that does `play`, with its data directory copied aside (each headless runtime removes
// its own) for later launches to open; the copy's path.
std::string KeptAfterFirstLaunch(const std::function<void()>& play) {
    // Declared outside the block because the path is still needed after the runtime, and its
    // directory with it, is gone.
    std::string dir;
    {
        HeadlessRuntime h;
        dir = h.DataDir();
        // The launch comes before `play`, so that the controls have loaded their records by the
        // time it changes them.
        Storage s(h);
        play();
        // Copied while the runtime is still alive. The copy belongs to the caller, who removes it
        // at the end of the test.
        fs::copy(dir, dir + "-kept", fs::copy_options::recursive);
    }
    return dir + "-kept";
}

// Writes straight to the name, with no backup and no help from the storage component, to set up
// what a launch will find. The temporary stream closes at the end of the statement, so the bytes
// are on file when this returns. The directory must already exist.
void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// The plain characters without any save format around them, which makes it the content of a
// damaged file.
std::vector<uint8_t> Text(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
// A file the platform's formatter wrote (tests/interop/run.sh).
std::vector<uint8_t> Reference(const std::string& name) {
    // Built from the source directory, so it does not matter where the tests are started.
    return Bytes(std::string(MARBLE_SOURCE_DIR) + "/tests/interop/reference/" + name + ".dat");
}
// The names in `dir` that begin with `prefix`.
std::vector<std::string> Named(const std::string& dir, const std::string& prefix) {
    // A directory is listed in no particular order, so callers expect a single name or sort what
    // they make of the list.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename());
    return names;
}
// First-run progress with Earth levels 0..5 completed.
QEN::PlayerData Progressed() {
    // Level 5 is the last one completed: tests look at it to recognise this state and then
    // complete level 6 as the next change.
    QEN::PlayerData data = QEN::FirstRunPlayerData();
    for (int i = 0; i < 6; ++i)
        data.LEVEL_STATUSES_EARTH.Set(i, LevelStatus::COMPLETED);
    return data;
}

// Asks for the instance at every call instead of holding on to it, since one test may go through
// several runtimes.
PlayerDataControl& Player() {
    return *PlayerDataControl::Instance();
}
DefaultDataControl& Settings() {
    return *DefaultDataControl::Instance();
}
// The dump's storage section, as the browser and the replay scripts see it.
nlohmann::json StorageDump() {
    // Registering on each call lets a test ask for the dump at any point without preparing it
    // first.
    RegisterDumpSections();
    return Dump::Build()["storage"];
}
// The section expected in a dump. Without a message the field is JSON null and not an empty
// string, so the null pointer is turned into a JSON null explicitly.
nlohmann::json StorageSection(bool readable, bool writable, const char* message) {
    return {{"readable", readable},
            {"writable", writable},
            {"message", message ? nlohmann::json(message) : nlohmann::json(nullptr)}};
}
}  // namespace

TEST(SaveLoadScene, FirstRunWarnsThriceAndWritesFirstRunFiles) {
    // Set up before the launch, because the warnings come while the component starts.
    LogCapture log;
    HeadlessRuntime h;
    Storage s(h);
    // Each matching line adds 1. Three files are looked for and none exists, hence three warnings.
    int warnings = 0;
    for (const auto& l : log.Lines())
        warnings += l.level == LogLevel::Warning && l.text == "File not found!";
    EXPECT_EQ(warnings, 3);
    // Compared as bytes, so this checks both that the files were written and that they hold
    // exactly the first-run records.
    EXPECT_EQ(Bytes(SaveLoad::PathOf("/dflt")), QEN::Serialize(QEN::FirstRunDefaultData()));
    EXPECT_EQ(Bytes(SaveLoad::PathOf("/plyr")), QEN::Serialize(QEN::FirstRunPlayerData()));
    EXPECT_EQ(Bytes(SaveLoad::PathOf("/hnts")), QEN::Serialize(QEN::FirstRunHintsData()));
    EXPECT_EQ(Player().GetElementStatus(ElementTypes::EARTH), ElementStatus::OPEN);
    // The five elements after Earth, each of which waits for an earlier one to be completed.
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
        // Saved past the settings control, to get a version of -1 onto the disk. The tutorial flag
        // goes along and must come back true: the version is corrected and the rest of the record
        // kept.
        QEN::DefaultData d = QEN::FirstRunDefaultData();
        d.VERSION = -1;
        d.IS_TUTORIAL_SHOWED = true;
        SaveLoad::Instance()->SaveData(d, "/dflt");
    });
    HeadlessRuntime h;
    // Must stand between the runtime and the storage: the launch on the next line already loads
    // from this directory.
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
    // Both are taken from the copied directory, whose write times may differ from those of the
    // first launch.
    const auto backupBefore = Bytes(player + ".bak");
    const auto writtenBefore = fs::last_write_time(player);
    HeadlessRuntime h;
    Platform::SetDataDir(kept);
    Storage s(h);  // loads each file and saves it back unchanged
    EXPECT_EQ(fs::last_write_time(player), writtenBefore);
    EXPECT_EQ(Bytes(player + ".bak"), backupBefore) << "the backup stays one real change old";
    // The file as it was until now becomes the backup, so a backup that differs shows that the
    // save took place.
    Player().SetLevelStatus(ElementTypes::EARTH, 1, LevelStatus::COMPLETED);
    EXPECT_NE(Bytes(player + ".bak"), backupBefore) << "a real change is written and backed up";
    fs::remove_all(kept);
}

TEST(SaveLoadScene, UnlockCascadeAndSkipCount) {
    HeadlessRuntime h;
    Storage s(h);
    PlayerDataControl& p = Player();
    // Completing an element opens the next one and makes its first level the current one.
    p.SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);
    EXPECT_EQ(p.GetElementStatus(ElementTypes::WATER), ElementStatus::OPEN);
    EXPECT_EQ(p.GetLevelStatus(ElementTypes::WATER, 0), LevelStatus::CURRENT);
    p.SetLevelStatus(ElementTypes::WATER, 0, LevelStatus::COMPLETED);
    p.SetElementStatus(ElementTypes::EARTH, ElementStatus::COMPLETED);  // Water already open: left alone
    EXPECT_EQ(p.GetLevelStatus(ElementTypes::WATER, 0), LevelStatus::COMPLETED);
    // Water and Air are not completed at this point: the cascade goes by the element being
    // completed and does not ask about those before it.
    p.SetElementStatus(ElementTypes::FIRE, ElementStatus::COMPLETED);
    EXPECT_EQ(p.GetElementStatus(ElementTypes::STONE), ElementStatus::OPEN);
    p.SetElementStatus(ElementTypes::STONE, ElementStatus::COMPLETED);
    EXPECT_EQ(p.GetElementStatus(ElementTypes::FUN), ElementStatus::OPEN);
    EXPECT_EQ(p.GetLevelStatus(ElementTypes::STONE, 3), LevelStatus::LOCKED);

    // The count follows the statuses as they stand: two skipped levels give 2, and completing
    // level 7 afterwards brings it back to 1.
    p.SetLevelStatus(ElementTypes::AIR, 2, LevelStatus::SKIPPED);
    p.SetLevelStatus(ElementTypes::AIR, 7, LevelStatus::SKIPPED);
    EXPECT_EQ(p.GetUsedSkipCount(ElementTypes::AIR), 2);
    p.SetLevelStatus(ElementTypes::AIR, 7, LevelStatus::COMPLETED);
    EXPECT_EQ(p.GetUsedSkipCount(ElementTypes::AIR), 1);
    EXPECT_EQ(p.GetUsedSkipCount(ElementTypes::FUN), 0);

    // Stone and Fun have no level or hint lists, but the file is still rewritten.
    const auto before = fs::last_write_time(SaveLoad::PathOf("/hnts"));
    // There is no entry to count up, so what can be observed is the write time. It may equal the
    // earlier one when the clock is coarse, hence "not older" and not "newer".
    p.AddHintCount(ElementTypes::STONE, 0);
    EXPECT_EQ(p.GetUsedHints(ElementTypes::FUN, 0), 0);
    EXPECT_GE(fs::last_write_time(SaveLoad::PathOf("/hnts")), before);
    // Closes the test by comparing the file with memory: after all these changes both must hold
    // the same record.
    auto reread = QEN::DeserializePlayerData(Bytes(SaveLoad::PathOf("/plyr")), nullptr);
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, p.PLAYER_DATA);
}

// The control's fields are false / 0 before a load and then name the loaded record's members.
TEST(SaveLoadScene, SettingsFieldsAreTheRecordsMembers) {
    HeadlessRuntime h;
    // Taken before the launch to see the state before loading. The same reference is used after
    // it, so loading has to fill this control and not replace it.
    DefaultDataControl& d = Settings();
    EXPECT_EQ(d.DEFAULT_DATA, (QEN::DefaultData{0, false, false, false, false, false, RateStatus::LATER,
                                                ElementTypes::EARTH}));
    Storage s(h);
    EXPECT_EQ(d.DEFAULT_DATA, QEN::FirstRunDefaultData());
    EXPECT_EQ(d.Version, 0);
    EXPECT_TRUE(d.IsSoundOn && d.IsMusicOn);
    // Assigning the field changes the record directly, with no step that copies it over before a
    // save.
    d.IsPanelInfoShowed = true;
    EXPECT_TRUE(d.DEFAULT_DATA.IS_PANEL_INFO_SHOWED);
}

TEST(SaveLoadScene, SettingsSoundSwitchAndRatePrompt) {
    HeadlessRuntime h;
    Storage s(h);
    DefaultDataControl& d = Settings();
    // One switch turns sound and music together, so after the first change neither may be on and
    // after the second both must be.
    d.ChangeSoundOnOff();
    EXPECT_FALSE(d.IsSoundOn || d.IsMusicOn);
    d.ChangeSoundOnOff();
    EXPECT_TRUE(d.IsSoundOn && d.IsMusicOn);
    // Each LATER moves the prompt one element on: three of them lead from Earth to Fire while the
    // status stays LATER.
    for (int i = 0; i < 3; ++i)
        d.SetRateStatus(RateStatus::LATER);
    EXPECT_EQ(d.RateShowElement, ElementTypes::FIRE);
    EXPECT_EQ(d.Rate_Status, RateStatus::LATER);
    // There is no further step after Fire, so the fourth LATER leaves the element alone and ends
    // the prompt with COMPLETED.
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
        // Both launches open the same directory, so the second starts from what the reset has
        // written there.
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
        // A first run has this level as CURRENT. LOCKED shows that the component's own lists were
        // taken over whole, with the entries Storage did not set.
        EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 0), LevelStatus::LOCKED);
    }
    fs::remove_all(kept);
}

TEST(SaveLoadScene, AMissingFileIsRestoredFromItsBackup) {
    HeadlessRuntime h;
    const std::string player = h.DataDir() + "/plyr.dat";
    // Made by hand, as the files have to be in place before the launch.
    fs::create_directories(h.DataDir());
    const auto good = QEN::Serialize(Progressed());
    // Only the backup exists, as if the file itself had been lost.
    Put(player + ".bak", good);
    LogCapture log;
    Storage s(h);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "File not found!"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Using the backup"));
    EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 5), LevelStatus::COMPLETED);
    EXPECT_EQ(Bytes(player), good) << "the backup is back under the name";
    EXPECT_EQ(Bytes(player + ".bak"), good);
    // The restored file and its backup hold the same bytes, so making the file the new backup
    // before this save changes nothing in it.
    Player().SetLevelStatus(ElementTypes::EARTH, 6, LevelStatus::COMPLETED);
    EXPECT_EQ(Bytes(player + ".bak"), good) << "the next save keeps it as the previous version";
}

TEST(SaveLoadScene, ADamagedFileIsKeptAsideAndTheGoodCopyBecomesTheBackup) {
    HeadlessRuntime h;
    const std::string dir = h.DataDir();
    const std::string player = dir + "/plyr.dat";
    fs::create_directories(dir);
    const auto good = QEN::Serialize(Progressed());
    Put(player + ".bak", good);
    // Three leftovers at once: a good backup, an unreadable file under the real name and a
    // temporary file that never got renamed.
    Put(player, Text("not a save file"));
    Put(player + ".4242-0.tmp", Text("left by a crashed save"));
    {
        LogCapture log;
        Storage s(h);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Load Error: " + player));
        EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 5), LevelStatus::COMPLETED);
    }
    EXPECT_EQ(Bytes(player), good);
    EXPECT_EQ(Bytes(player + ".bak"), good);
    // An ASSERT because the next line takes the first name, which must exist.
    ASSERT_EQ(Named(dir, "plyr.dat.unreadable-").size(), 1u);
    EXPECT_EQ(Bytes(dir + "/" + Named(dir, "plyr.dat.unreadable-")[0]), Text("not a save file"));
    EXPECT_FALSE(fs::exists(player + ".4242-0.tmp")) << "a crashed save's leftover is removed at start-up";
    // The launch has put the good copy back under the name, so this save backs up that one and not
    // the text that was there before.
    Player().SetLevelStatus(ElementTypes::EARTH, 6, LevelStatus::COMPLETED);
    EXPECT_EQ(Bytes(player + ".bak"), good) << "the damaged file never becomes the backup";

    // Both copies damaged: the file is moved aside and started afresh; only the three newest copies stay.
    for (int k = 1; k <= 4; ++k) {
        Put(dir + "/hnts.dat", Text("garbage " + std::to_string(k)));
        Put(dir + "/hnts.dat.bak", Text("more garbage"));
        EXPECT_FALSE(SaveLoad::Instance()->LoadData<QEN::HintsData>("/hnts"));
    }
    std::vector<std::string> kept;
    // The contents are compared and not the names, and they are sorted first because the listing
    // has no fixed order.
    for (const std::string& name : Named(dir, "hnts.dat.unreadable-")) {
        const auto bytes = Bytes(dir + "/" + name);
        kept.emplace_back(bytes.begin(), bytes.end());
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"garbage 2", "garbage 3", "garbage 4"}));
}

// The disk, not the contents, keeps the file from being read: it is neither moved nor written over, and
// the game plays on from the backup with that one file unsaved.
TEST(SaveLoadScene, AFileTheDiskWillNotGiveIsLeftUntouched) {
    // A refused permission and a failing device: two different reasons not to get the bytes, with
    // the same outcome expected.
    for (const int error : {EACCES, EIO}) {
        SCOPED_TRACE(error);
        // Two saves, so that file and backup differ: the backup has level 0 completed but not yet
        // level 1.
        const std::string kept = KeptAfterFirstLaunch([] {
            Player().SetLevelStatus(ElementTypes::EARTH, 0, LevelStatus::COMPLETED);
            Player().SetLevelStatus(ElementTypes::EARTH, 1, LevelStatus::COMPLETED);
        });
        const std::string player = kept + "/plyr.dat";
        const auto before = Bytes(player), backupBefore = Bytes(player + ".bak");
        {
            HeadlessRuntime h;
            Platform::SetDataDir(kept);
            // In place before the launch and limited to reading this one file, so the backup and
            // the other two files stay readable. It ends with the block, which lets the checks
            // afterwards read the real file.
            FileFaults faults(FileFaults::On(FileSystem::Operation::READ, player, error));
            LogCapture log;
            Storage s(h);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Save Error: cannot open " + player + ": " +
                                                          std::generic_category().message(error)));
            EXPECT_TRUE(SaveLoad::Instance()->IsSavingOff("/plyr"));
            EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 0), LevelStatus::COMPLETED)
                << "the backup";
            // The first change belongs to the file whose saving is off and stays in memory; the
            // second goes to the hints file, which is still written.
            Player().SetLevelStatus(ElementTypes::EARTH, 2, LevelStatus::COMPLETED);
            Player().AddHintCount(ElementTypes::AIR, 5);
            EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 2), LevelStatus::COMPLETED);
            EXPECT_EQ(StorageDump(), StorageSection(false, false, QEN::StorageStatus::UNREADABLE_MESSAGE))
                << "told for the rest of the run, whatever else is saved";
        }
        // Neither file nor backup may have changed, and no copy may have been set aside: a failed
        // read says nothing about the contents.
        EXPECT_EQ(Bytes(player), before);
        EXPECT_EQ(Bytes(player + ".bak"), backupBefore);
        EXPECT_TRUE(Named(kept, "plyr.dat.unreadable-").empty());
        auto hints = QEN::DeserializeHintsData(Bytes(kept + "/hnts.dat"), nullptr);
        ASSERT_TRUE(hints);
        EXPECT_EQ(hints->USED_HINTS_AIR[5], 1) << "the other files are saved as ever";
        fs::remove_all(kept);
    }
}

// Files the platform's formatter wrote (tests/interop/reference): values outside the named ones are kept
// and written back as they were; short lists are padded on reading and written back padded, byte for byte
// as the formatter writes the padded lists.
TEST(SaveLoadScene, UnnamedValuesAreKeptAndShortListsPaddedAndWrittenBack) {
    HeadlessRuntime h;
    const std::string dir = h.DataDir();
    fs::create_directories(dir);
    // All three are placed before the launch, which loads them and saves them back at once. The
    // comparisons after it therefore see the result of one reading and one writing.
    Put(dir + "/plyr.dat", Reference("plyr_short"));
    Put(dir + "/hnts.dat", Reference("hnts_short"));
    Put(dir + "/dflt.dat", Reference("dflt_unnamed"));
    Storage s(h);
    EXPECT_EQ(Bytes(dir + "/plyr.dat"), Reference("plyr_short_padded"));
    EXPECT_EQ(Bytes(dir + "/hnts.dat"), Reference("hnts_short_padded"));
    EXPECT_EQ(Bytes(dir + "/dflt.dat"), Reference("dflt_unnamed"));
    EXPECT_EQ(Player().PLAYER_DATA.LEVEL_STATUSES_AIR.Count(), 21) << "a longer list is kept";
    // The padded lists must take changes like any other, and what is set must be read back.
    Player().SetLevelStatus(ElementTypes::EARTH, 15, LevelStatus::COMPLETED);
    Player().SetElementStatus(ElementTypes::FUN, ElementStatus::OPEN);
    Player().AddHintCount(ElementTypes::FIRE, 19);
    EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 15), LevelStatus::COMPLETED);
    EXPECT_EQ(Player().GetElementStatus(ElementTypes::FUN), ElementStatus::OPEN);
    EXPECT_EQ(Player().GetUsedHints(ElementTypes::FIRE, 19), 1);
    // The rate prompt moves on only from a named element.
    Settings().SetRateStatus(RateStatus::LATER);
    // The stored element is 6, one past the six named ones (0 to 5), so there is no next element
    // to go to: LATER changes neither it nor the status.
    EXPECT_EQ(static_cast<int>(Settings().RateShowElement), 6);
    EXPECT_EQ(static_cast<int>(Settings().Rate_Status), 0);

    // Replaced while the game is running, so the control is told to load again; no new launch is
    // needed.
    Put(dir + "/plyr.dat", Reference("plyr_unnamed"));
    Player().LoadPlayerData();
    // The values have no names in the enums and are compared as numbers, which shows that they
    // were not turned into a named status.
    EXPECT_EQ(static_cast<int>(Player().GetLevelStatus(ElementTypes::EARTH, 1)), 4);
    EXPECT_EQ(static_cast<int>(Player().GetElementStatus(ElementTypes::WATER)), 3);
    EXPECT_EQ(Player().GetUsedSkipCount(ElementTypes::EARTH), 0) << "4 and -1 are not SKIPPED";
    // Changes one entry and saves. The expected bytes come from the same state with the same
    // single change, so any unnamed value altered on the way would show.
    Player().SetLevelStatus(ElementTypes::EARTH, 5, LevelStatus::COMPLETED);
    QEN::PlayerData expected = std::get<QEN::PlayerData>(InteropStates::All().at("plyr_unnamed"));
    expected.LEVEL_STATUSES_EARTH.Set(5, LevelStatus::COMPLETED);
    EXPECT_EQ(Bytes(dir + "/plyr.dat"), QEN::Serialize(expected));
}

// A full disk: the old file stays, the change is kept in memory and the player told; the next save, of
// whichever file, writes it after all and the message goes.
TEST(SaveLoadScene, AFailedWriteIsToldAndRetriedByTheNextSave) {
    HeadlessRuntime h;
    Storage s(h);
    // The healthy state to start from, so that the later messages are known to come from the
    // fault.
    EXPECT_EQ(StorageDump(), StorageSection(true, true, nullptr));
    const std::string path = SaveLoad::PathOf("/plyr");
    const auto before = Bytes(path);
    {
        // Only writing the player file fails. The settings' save below gets its own file written,
        // but its retry of the player file fails again.
        FileFaults faults(FileFaults::On(FileSystem::Operation::WRITE, path, ENOSPC));
        LogCapture log;
        // A first run has level 1 LOCKED, so CURRENT is a real change and not a save that would be
        // left out as unchanged.
        Player().SetLevelStatus(ElementTypes::EARTH, 1, LevelStatus::CURRENT);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "Save Error: cannot write " + path + ": No space left on device"));
        EXPECT_EQ(Bytes(path), before);
        EXPECT_EQ(Player().GetLevelStatus(ElementTypes::EARTH, 1), LevelStatus::CURRENT);
        EXPECT_EQ(StorageDump(), StorageSection(true, false, QEN::StorageStatus::UNSAVED_MESSAGE));
        Settings().ChangeSoundOnOff();  // the disk is still full: still told
        EXPECT_EQ(Bytes(path), before);
        EXPECT_FALSE(SaveLoad::Instance()->Status().Writable());
    }
    // The fault has ended with the block. Nothing touches the player's progress here, so the file
    // can only catch up through the retry that goes with this save.
    Settings().ChangeSoundOnOff();
    auto player = QEN::DeserializePlayerData(Bytes(path), nullptr);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->LEVEL_STATUSES_EARTH[1], LevelStatus::CURRENT) << "written by the settings' save";
    EXPECT_EQ(StorageDump(), StorageSection(true, true, nullptr));
}

// The store behind the data directory (the browser's): unreadable at start, it is told for the whole
// run; a failed write-back is told until one gets through.
TEST(SaveLoadScene, TheStoreBehindTheDataDirectoryIsToldOf) {
    {
        HeadlessRuntime h;
        Storage s(h);
        // The files in the directory are written as usual; what fails is the step behind it that
        // passes them on to the browser's store.
        DataPersistence::ReportWriteBack(false, "QuotaExceededError");
        EXPECT_EQ(StorageDump(), StorageSection(true, false, QEN::StorageStatus::UNSAVED_MESSAGE));
        DataPersistence::ReportWriteBack(true, "");
        EXPECT_EQ(StorageDump(), StorageSection(true, true, nullptr));
    }
    // Set before the launch, where the read failure is picked up, and cleared right after it so
    // that later tests do not start with it.
    DataPersistence::SetReadFailureOverride(std::optional<std::string>("IndexedDB could not be opened"));
    LogCapture log;
    HeadlessRuntime h;
    Storage s(h);
    DataPersistence::SetReadFailureOverride(std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save Error: IndexedDB could not be opened"));
    // A write-back that succeeds clears an unsaved message but not this one: what was unreadable
    // at the start stays unread for the whole run, and saving stays reported as off.
    DataPersistence::ReportWriteBack(true, "");
    EXPECT_EQ(StorageDump(), StorageSection(false, false, QEN::StorageStatus::UNREADABLE_MESSAGE));
}

TEST(SaveLoadScene, KeyValueHelpers) {
    HeadlessRuntime h;
    Storage s(h);
    SaveLoad& store = *SaveLoad::Instance();
    store.SetBool("flag", true);
    EXPECT_TRUE(store.GetBool("flag"));
    // A stored number other than the one for true does not count as true: 2 reads as false.
    store.SetInt("two", 2);
    EXPECT_FALSE(store.GetBool("two"));
    // A missing key is no error: it gives an empty text, 0 or an empty list, depending on what is
    // asked for.
    EXPECT_EQ(store.GetGeneral("absent"), "");
    EXPECT_EQ(store.GetInt("absent"), 0);
    // Deliberately out of order, so the comparison also shows that the list comes back unsorted.
    store.SaveList<int>("numbers", {3, 1, 4});
    EXPECT_EQ(store.LoadList<int>("numbers"), (std::vector<int>{3, 1, 4}));
    EXPECT_TRUE(store.LoadList<int>("absent").empty());
    // The reset covers these keys too: the flag set at the beginning reads as false again.
    store.ResetGame();
    EXPECT_FALSE(store.GetBool("flag"));
}
