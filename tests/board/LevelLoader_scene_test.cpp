// A level file that is missing or malformed, met by the game screen: the loader refuses it with an error
// line naming the file and the fault, and the screen keeps running on the board it had.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/AreaControl.h"
#include "board/LevelLoader.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "flow/GameControl.h"
#include "progress/PlayerDataControl.h"
#include "support/GameScene.h"

namespace {
// Points the packaged-asset root at a temporary folder for the test's lifetime.
class TempAssetDir {
public:
    // The current root is saved before the body replaces it, so the destructor can put it back for
    // later tests.
    TempAssetDir() : previous(Platform::AssetDir()) {
        // For a parameterised test, name() holds a slash, as in "RefusesTheFile.../Missing", so
        // root ends up one folder deeper than it looks.
        root = std::filesystem::temp_directory_path() /
               ("marble-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Starts from an empty folder: a 1.json left there by an earlier run would otherwise be
        // found by the "Missing" case.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Levels" / "Earth");
        Platform::SetAssetDir(root.string());
    }
    ~TempAssetDir() {
        Platform::SetAssetDir(previous);
        // With an error code, remove_all reports a failed clean-up instead of throwing, which in a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto file = root / "Levels" / "Earth" / name;
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path root;

private:
    std::string previous;
};

// Index 1 matches the file name 1.json and the first two cells stay the same, so the added cell is
// the one thing at fault.
std::string WithCell(BoardIndex cell, int value) {
    return GameScene::LevelJson({{{0, 4}, 441}, {{9, 4}, 4}, {cell, value}}, ElementTypes::EARTH, 1);
}

struct Malformed {
    const char* name;
    std::string text;  // empty: no file at all
    // Part of the expected error line, matched by Contains.
    const char* fault;
};
// Must stay in the namespace of Malformed, where GoogleTest looks it up to print the parameter.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.name;
}

class LevelLoaderScene : public ::testing::TestWithParam<Malformed> {};
}  // namespace

// The scene is built before TempAssetDir redirects the root, so only the later load looks in the
// temporary folder.
TEST_P(LevelLoaderScene, RefusesTheFileNamingItAndTheFaultAndTheScreenGoesOn) {
    GameScene scene;
    const Malformed& c = GetParam();
    TempAssetDir assets;
    // The "Missing" case writes nothing but still needs the path, which the error line has to
    // name.
    const auto file =
        c.text.empty() ? assets.root / "Levels" / "Earth" / "1.json" : assets.Write("1.json", c.text);
    AreaControl& area = scene.Area();
    const int marblesBefore = area.TOTAL_MARBLE;
    const GameObject* itemsBefore = area.GameItemsParent.Get();

    LogCapture log;
    // Next level from Earth/0 reads Earth/1, the malformed one.
    scene.Game().NextLevel();
    EXPECT_FALSE(LevelLoader::Instance()->LevelData) << "a refused level is not current";
    EXPECT_TRUE(LevelLoader::Instance()->GetOriginalSolution().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << "the error line names the file";
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault)) << "the error line names the fault: " << c.fault;
    // Asking the loader directly is refused too, not just the step through NextLevel.
    EXPECT_FALSE(LevelLoader::Instance()->LoadLevel(ElementTypes::EARTH, 1));

    // Lets the screen run on, so a teardown delayed by some frames would show as well.
    scene.Frames(120);
    EXPECT_EQ(area.GameItemsParent.Get(), itemsBefore) << "the board on screen was not torn down";
    EXPECT_EQ(area.TOTAL_MARBLE, marblesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelLoaderScene,
    ::testing::Values(
        Malformed{"Missing", "", "no such level file"},
        Malformed{"BadJson", "{\"elementType\": 0,", "bad JSON"},
        Malformed{"QueueDigitNine", WithCell({0, 6}, 449), "marble 449 at (0, 6) has queue digit 9"},
        Malformed{"SingleWormHole", WithCell({4, 4}, 21), "a single worm hole at (4, 4)"},
        Malformed{"WrongIndex", GameScene::LevelJson({{{0, 4}, 441}, {{9, 4}, 4}}, ElementTypes::EARTH, 7),
                  "levelIndex 7"}),
    [](const ::testing::TestParamInfo<Malformed>& p) { return std::string(p.param.name); });
