// A board opened from a share code plays on the game screen like a level but counts in no progress:
// no hint or solution button, the save files stay as they were, the dump names the code, and Next on
// its complete popup leaves for the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "core/Constants.h"
#include "engine/Dump.h"
#include "flow/GameControl.h"
#include "rules/PuzzleCode.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

namespace fs = std::filesystem;

namespace {
std::map<std::string, std::string> FilesOf(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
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
    ASSERT_FALSE(before.empty());

    LevelLoader::Instance()->UseSharedPuzzle(*decoded.level, code);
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

    std::vector<Placement> solution;
    for (const auto& [key, entry] : CreateOriginalSolution(level))
        solution.push_back(
            {entry.marbleIndex, {static_cast<int>(entry.AreaIndex.x), static_cast<int>(entry.AreaIndex.y)}});
    ASSERT_TRUE(scene.PlaceAll(solution));
    const RunReport run = scene.Play();
    ASSERT_TRUE(run.decided);
    EXPECT_EQ(run.popup, "complete");
    EXPECT_EQ(FilesOf(scene.Headless().DataDir()), before);

    scene.Popup().NextLevel();
    scene.Frames(120);
    EXPECT_EQ(FilesOf(scene.Headless().DataDir()), before);
}
