// Boards from outside the worlds (a share code, the day's puzzle) play on the game screen like a level
// but count in no progress: no hint or solution button, the save files stay as they were, the dump
// names the puzzle, and the day's puzzle goes to its record in the key-value store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "content/MenuScenes.h"
#include "core/Constants.h"
#include "engine/Dump.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "flow/GameControl.h"
#include "flow/PuzzleStarter.h"
#include "progress/DailyRecord.h"
#include "rules/PuzzleCode.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

namespace fs = std::filesystem;

namespace {
// The three save files' bytes.
std::map<std::string, std::string> FilesOf(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "dflt.dat" && name != "plyr.dat" && name != "hnts.dat") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}
}  // namespace

TEST(SharedPuzzleScene, ACodeIsPlayedWithoutTouchingProgress) {
    RegisterDumpSections();
    GameScene scene;
    ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::WATER, 5));
    const LevelData level = scene.CurrentLevel();
    const std::string code = PuzzleCode::Encode(level);
    const PuzzleCode::DecodeResult decoded = PuzzleCode::Decode(code);
    ASSERT_TRUE(decoded) << decoded.error;

    scene.Game().LevelComplete();  // a save of its own, so that the files are there to compare
    const auto before = FilesOf(scene.Headless().DataDir());
    ASSERT_EQ(before.size(), 3U);

    LevelLoader::Instance()->UsePuzzle(*decoded.level, {"code", code});
    GameSceneOptions options;
    options.isTest = true;
    options.sharedPuzzle = true;
    SetGameSceneOptions(options);
    scene.Headless().runtime().LoadScene(SceneIndex::GAME);
    scene.Frames(2);
    scene.Settle();
    ASSERT_TRUE(scene.Headless().RunUntil([&] { return !scene.Input().IsDisable; }, 600));
    EXPECT_FALSE(scene.Hud().buttonHint->ActiveSelf());

    const nlohmann::json dump = Dump::Build();
    EXPECT_EQ(dump["puzzle"]["kind"], "code");
    EXPECT_EQ(dump["puzzle"]["code"], code);

    // The code leaves the placement out: the solution the game holds (for hints and the solution
    // eye where they are offered) is the one the reader's solver found, and it plays.
    std::vector<Placement> solution;
    for (const auto& [key, entry] : LevelLoader::Instance()->GetOriginalSolution())
        solution.push_back(
            {entry.marbleIndex, {static_cast<int>(entry.AreaIndex.x), static_cast<int>(entry.AreaIndex.y)}});
    EXPECT_EQ(solution.size(), CreateOriginalSolution(level).size());
    ASSERT_TRUE(scene.PlaceAll(solution));
    const RunReport run = scene.Play();
    ASSERT_TRUE(run.decided);
    EXPECT_EQ(run.popup, "complete");
    EXPECT_EQ(FilesOf(scene.Headless().DataDir()), before);

    RegisterMenuScenes(scene.Headless().runtime());
    scene.Popup().NextLevel();
    // Not the level menu of the world the board came from: the code was opened from the selection.
    EXPECT_TRUE(scene.Headless().RunUntil(
        [&] { return scene.Headless().runtime().ActiveSceneIndex() == SceneIndex::MENU_SELECT_ELEMENT; },
        600));
    EXPECT_EQ(FilesOf(scene.Headless().DataDir()), before);
}

TEST(SharedPuzzleScene, TodaysPuzzleSolvedIsKeptInTheRecordAndNotInTheSaves) {
    RegisterDumpSections();
    GameScene scene;
    scene.Game().LevelComplete();  // the save files are there to compare
    const auto before = FilesOf(scene.Headless().DataDir());

    const std::string today = PuzzleStarter::TodayUtc();
    std::string why;
    ASSERT_TRUE(PuzzleStarter::UseDaily(today, &why)) << why;
    const LevelData level = *LevelLoader::Instance()->LevelData;
    scene.Headless().runtime().LoadScene(SceneIndex::GAME);
    scene.Frames(2);
    scene.Settle();
    ASSERT_TRUE(scene.Headless().RunUntil([&] { return !scene.Input().IsDisable; }, 600));
    EXPECT_EQ(Dump::Build()["puzzle"]["kind"], "daily");

    std::vector<Placement> solution;
    for (const auto& [key, entry] : CreateOriginalSolution(level))
        solution.push_back(
            {entry.marbleIndex, {static_cast<int>(entry.AreaIndex.x), static_cast<int>(entry.AreaIndex.y)}});
    ASSERT_TRUE(scene.PlaceAll(solution));
    const RunReport run = scene.Play();
    ASSERT_TRUE(run.decided);
    EXPECT_EQ(run.popup, "complete");
    EXPECT_EQ(scene.Popup().labelCompleteRuns->text, "Solved in 1 run");
    EXPECT_EQ(scene.Popup().labelCompleteTitle->text, "PUZZLE SOLVED!");
    scene.Frames(60);
    scene.Headless().Screenshot(TestOutputPath("daily-complete.png"));

    const nlohmann::json daily = Dump::Build()["daily"];
    EXPECT_EQ(daily["today"], today);
    EXPECT_EQ(daily["solved"], nlohmann::json::array({today}));
    EXPECT_EQ(daily["streak"], 1);
    // What a restart reads: the key-value file on disk, and the save files as they were.
    const KeyValueStore reread(scene.Headless().DataDir());
    EXPECT_EQ(reread.GetString(DailyRecord::KEY), today + ":1");
    EXPECT_EQ(FilesOf(scene.Headless().DataDir()), before);

    scene.Popup().Share();
    EXPECT_NE(Platform::LastShared().find(PuzzleCode::Encode(level)), std::string::npos);

    // Back goes home, where DAILY is, and not to the level menu of the day's world.
    RegisterMenuScenes(scene.Headless().runtime());
    scene.Popup().BackToLevelElement();
    EXPECT_TRUE(scene.Headless().RunUntil(
        [&] { return scene.Headless().runtime().ActiveSceneIndex() == SceneIndex::MENU_HOME; }, 600));
}
