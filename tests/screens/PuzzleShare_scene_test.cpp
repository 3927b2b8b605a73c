// Sharing from the game screen's HUD: on every kind of board (a packaged level, the day's puzzle, a
// random one, a shared code) the button and its key hand over a code that decodes to the board on the
// screen, as the complete popup's Share does, and a line says so without taking play away.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "content/DumpSections.h"
#include "content/GameScene.h"
#include "engine/Dump.h"
#include "engine/platform/Platform.h"
#include "flow/PuzzleStarter.h"
#include "rules/PuzzleCode.h"
#include "screens/PanelPopup.h"
#include "screens/ShareToast.h"
#include "support/GameScene.h"

namespace {
// The code inside the last shared text: the last word.
std::string SharedCode() {
    const std::string& text = Platform::LastShared();
    return text.substr(text.rfind(' ') + 1);
}

// The decoded level against the board model on screen: every piece where it stands, the marbles of the
// row by colour.
void ExpectBoardOnScreen(GameScene& scene, const LevelData& level) {
    std::vector<int> colours, row;
    for (int x = 0; x < AreaConstants::WIDTH; ++x)
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            const StoredCell cell = ReadStoredCell(level.ValueAt(x, y));
            if (cell.piece == CellPiece::MARBLE) {
                colours.push_back(cell.code);
            } else if (cell.piece != CellPiece::NOTHING) {
                EXPECT_EQ(scene.Value({x, y}), cell.code) << x << "," << y;
                EXPECT_EQ(scene.Pos({x, y}) != 0, cell.pos != 0) << x << "," << y;
            }
        }
    for (const auto& slot : scene.Area().MARBLE_AREA_ITEMS)
        if (slot.VALUE != 0) row.push_back(slot.VALUE);
    std::sort(colours.begin(), colours.end());
    std::sort(row.begin(), row.end());
    EXPECT_EQ(row, colours);
}
}  // namespace

TEST(PuzzleShareScene, TheHudSharesTheCodeOfTheBoardOnScreenForEveryKindOfPuzzle) {
    RegisterDumpSections();
    GameScene scene;
    ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::WATER, 5));
    const std::string waterCode = PuzzleCode::Encode(scene.CurrentLevel());
    struct Case {
        const char* kind;
        std::function<void()> use;  // makes the board current
    };
    std::string why;
    const Case cases[] = {
        {"level", [&] { ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::AIR, 7)); }},
        {"daily", [&] { ASSERT_TRUE(PuzzleStarter::UseDaily("2027-01-06", &why)) << why; }},
        {"random",
         [&] {
             ASSERT_TRUE(PuzzleStarter::UseRandom(ElementTypes::FIRE, Difficulty::EASY, 77, &why)) << why;
         }},
        {"code",
         [&] {
             const auto decoded = PuzzleCode::Decode(waterCode);
             ASSERT_TRUE(decoded) << decoded.error;
             LevelLoader::Instance()->UsePuzzle(*decoded.level, {"code", waterCode});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.use();
        const bool level = std::string(c.kind) == "level";
        SetGameSceneOptions({true, ElementTypes::AIR, 7, !level});
        scene.Headless().runtime().LoadScene(SceneIndex::GAME);
        scene.Frames(2);
        scene.Settle();
        ASSERT_TRUE(scene.Headless().RunUntil([&] { return !scene.Input().IsDisable; }, 600));
        ASSERT_EQ(Dump::Build()["puzzle"]["kind"], c.kind);

        Platform::Share("", "");  // forget the last case's text
        ASSERT_TRUE(scene.Headless().Click("PanelHUD.Share"));
        const auto decoded = PuzzleCode::Decode(SharedCode());
        ASSERT_TRUE(decoded) << Platform::LastShared() << ": " << decoded.error;
        ExpectBoardOnScreen(scene, *decoded.level);
        EXPECT_EQ(SharedCode(), Dump::Build()["puzzle"]["code"]);
        // The line says it and leaves the board to the player.
        ASSERT_NE(ShareToast::Instance(), nullptr);
        EXPECT_EQ(ShareToast::Instance()->Shown(), "Code copied");
        EXPECT_EQ(Platform::LastAnnounced(), "Code copied");
        EXPECT_FALSE(scene.Input().IsDisable);
        EXPECT_EQ(scene.Popup().OpenPopup(), "");
    }
    scene.Frames(60 * 3);
    EXPECT_EQ(ShareToast::Instance()->Shown(), "") << "the line goes by itself";

    // The key does what the button does; the complete popup's Share passes on the same code.
    Platform::Share("", "");
    scene.Headless().Key("C");
    scene.Frames(1);
    const std::string byKey = SharedCode();
    EXPECT_EQ(byKey, waterCode);
    EXPECT_EQ(ShareToast::Instance()->Shown(), "Code copied");
    std::vector<Placement> solution;
    for (const auto& [key, entry] : CreateOriginalSolution(scene.CurrentLevel()))
        solution.push_back(
            {entry.marbleIndex, {static_cast<int>(entry.AreaIndex.x), static_cast<int>(entry.AreaIndex.y)}});
    ASSERT_TRUE(scene.PlaceAll(solution));
    ASSERT_EQ(scene.Play().popup, "complete");
    Platform::Share("", "");
    ASSERT_TRUE(scene.Headless().Click("PanelPopup.Share"));
    EXPECT_EQ(SharedCode(), byKey);
}
