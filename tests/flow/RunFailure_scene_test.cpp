// A failed run shows why: the cell where the marble stopped is marked and its way traced on the board,
// the fail popup names the reason in one line, and the dump carries it all as "failure". The mark stays
// through Retry and goes with the next Play. Pictures for the eye are kept in test-output.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "content/DumpSections.h"
#include "engine/Dump.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/GameControl.h"
#include "screens/FailureMark.h"
#include "screens/PanelPopup.h"
#include "screens/PopupFail.h"
#include "support/GameScene.h"

namespace {
struct FailureCase {
    const char* name;  // for the pictures
    ElementTypes element;
    int level;
    std::vector<Placement> placement;
    BoardIndex cell;
    const char* reason;
    const char* line;
    const char* oldBoard = nullptr;  // a board no longer packaged, played in its level's place
};

nlohmann::json CellJson(BoardIndex c) {
    return nlohmann::json::array({c.x, c.y});
}
}  // namespace

TEST(RunFailureScene, AFailedRunIsMarkedTracedAndExplainedUntilTheNextPlay) {
    RegisterDumpSections();
    const FailureCase cases[] = {
        // Blue and red swapped: blue is turned up and right into the red nest.
        {"earth1", ElementTypes::EARTH, 1, {{44, {9, 2}}, {41, {0, 2}}}, {9, 7}, "wrongNest", "Wrong nest"},
        // Turquoise goes round through the worm holes for ever.
        {"fire6-loop",
         ElementTypes::FIRE,
         6,
         {{47, {0, 1}}, {45, {9, 4}}, {46, {0, 4}}},
         {4, 3},
         "loop",
         "Went round in circles",
         "Fire-6.json"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene scene;
        ASSERT_TRUE(scene.UsePackagedLevel(c.element, c.level));
        if (c.oldBoard) {
            std::ifstream file(std::string(MARBLE_SOURCE_DIR) + "/tests/fixtures/levels/" + c.oldBoard);
            ASSERT_TRUE(scene.UseLevelJson(std::string(std::istreambuf_iterator<char>(file), {})));
        }
        const SimulationResult expected = SimulatePlacement(PlainBoard(scene.CurrentLevel()), c.placement);
        ASSERT_EQ(expected.result, PlayResult::FAILED);
        scene.Build(true);
        ASSERT_TRUE(scene.PlaceAll(c.placement));
        const RunReport run = scene.Play();
        ASSERT_TRUE(run.decided);
        scene.Frames(30);
        ASSERT_EQ(scene.Popup().OpenPopup(), "fail");

        const MarbleRecord& failed = expected.marbles.back();
        nlohmann::json path = nlohmann::json::array();
        for (const BoardIndex p : failed.path)
            path.push_back(CellJson(p));
        const nlohmann::json want = {
            {"cell", CellJson(failed.end)}, {"reason", c.reason}, {"colour", failed.colour}, {"path", path}};
        EXPECT_EQ(failed.end, c.cell);
        EXPECT_EQ(Dump::Build()["failure"], want);
        auto* fail = scene.Popup().popupFail->GetComponent<PopupFail>();
        ASSERT_TRUE(fail->LabelFailReason);
        EXPECT_EQ(fail->LabelFailReason->text, c.line);
        FailureMark* mark = FindFirst<FailureMark>();
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->IsShown());
        // The popup leaves the cell and the whole board in sight, under a light dim.
        const Rect popup = scene.Popup().popupFail->GetComponent<UIRect>()->ScreenRect();
        for (const BoardIndex corner : {c.cell, BoardIndex{0, 9}, BoardIndex{9, 9}}) {
            const Vec2 at = Camera::Main()->WorldToScreenPoint(scene.CellCentre(corner));
            EXPECT_FALSE(at.x >= popup.x && at.x <= popup.x + popup.w && at.y >= popup.y &&
                         at.y <= popup.y + popup.h)
                << "(" << corner.x << ", " << corner.y << ") under the popup";
        }
        EXPECT_LT(scene.Popup().popupMenu->GetComponent<Image>()->color.a, 0.3f);
        EXPECT_TRUE(
            scene.Headless().Screenshot(TestOutputPath(std::string("failure-") + c.name + "-popup.png")));

        // Retry rebuilds the board with the played placement; the mark and the trace stay.
        ASSERT_TRUE(scene.Headless().Click("PanelPopup.Restart"));
        scene.Settle();
        EXPECT_EQ(scene.Popup().OpenPopup(), "");
        EXPECT_TRUE(mark->IsShown());
        EXPECT_EQ(Dump::Build()["failure"], want);
        EXPECT_TRUE(
            scene.Headless().Screenshot(TestOutputPath(std::string("failure-") + c.name + "-retry.png")));

        // The next Play starts without it.
        ASSERT_TRUE(scene.PressPlay());
        EXPECT_FALSE(mark->IsShown());
        const nlohmann::json dump = Dump::Build();
        ASSERT_TRUE(dump.contains("failure"));
        EXPECT_TRUE(dump["failure"].is_null());
    }
}

// A red marble launched right from (0, 2) ends its run on whatever the ring cell (9, 2) holds: only its
// own nest is home; every other nest, pink included, is a wrong nest; a marble placed there is run into;
// an empty cell and a wall miss every nest; a worm hole's exit on the ring throws it off the board.
TEST(RunFailureScene, EveryRingCodeAtARunsEndGivesItsReason) {
    using namespace ItemConstants;
    RegisterDumpSections();
    struct Case {
        const char* name;
        LevelCells cells;
        const char* reason;  // null: solved
        const char* line;
    };
    const BoardIndex start{0, 2}, end{9, 2};
    std::vector<Case> cases = {{"red nest", {{start, 411}, {end, NEST_RED}}, nullptr, ""}};
    for (int nest = NEST_YELLOW; nest <= NEST_PINK; ++nest)
        cases.push_back({"nest", {{start, 411}, {end, nest}, {{5, 9}, NEST_RED}}, "wrongNest", "Wrong nest"});
    cases.push_back({"empty", {{start, 411}, {{5, 9}, NEST_RED}}, "ring", "Missed every nest"});
    cases.push_back({"wall", {{start, 411}, {end, WALL}, {{5, 9}, NEST_RED}}, "ring", "Missed every nest"});
    // The blue marble is placed second on (9, 2); the red one, launched first, runs into it.
    cases.push_back({"marble",
                     {{start, 411}, {end, 442}, {{5, 9}, NEST_RED}, {{5, 0}, NEST_BLUE}},
                     "marble",
                     "Ran into a marble"});
    // In at (5, 2), out of the hole on the ring at (9, 6), heading off the board.
    cases.push_back({"worm hole exit",
                     {{start, 411}, {{5, 2}, WORMHOLE}, {{9, 6}, WORMHOLE}, {{5, 9}, NEST_RED}},
                     "offBoard",
                     "A worm hole threw it off the board"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.cells.size() > 1 ? " " + std::to_string(c.cells[1].second) : ""));
        GameScene scene;
        ASSERT_TRUE(scene.UseLevel(c.cells));
        scene.Build(true);
        const std::vector<Placement> placement =
            PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()));
        ASSERT_TRUE(scene.PlaceAll(placement));
        const RunReport run = scene.Play();
        ASSERT_TRUE(run.decided);
        scene.Frames(2);
        const nlohmann::json failure = Dump::Build()["failure"];
        if (!c.reason) {
            EXPECT_EQ(run.result, PlayResult::SOLVED);
            EXPECT_TRUE(failure.is_null());
            continue;
        }
        EXPECT_EQ(run.result, PlayResult::FAILED);
        EXPECT_EQ(scene.Popup().OpenPopup(), "fail");
        EXPECT_EQ(failure["reason"], c.reason) << failure.dump();
        EXPECT_EQ(failure["colour"], MARBLE_RED);
        auto* fail = scene.Popup().popupFail->GetComponent<PopupFail>();
        EXPECT_EQ(fail->LabelFailReason->text, c.line);
    }
}

// An exit hole on the ring that heads off the board says so, not "missed every nest".
TEST(RunFailureScene, AWormHoleThrowingTheMarbleOffTheBoardSaysSo) {
    RegisterDumpSections();
    const std::string json = GameScene::LevelJson({{{9, 5}, 411},
                                                   {{4, 5}, ItemConstants::WORMHOLE},
                                                   {{0, 2}, ItemConstants::WORMHOLE},
                                                   {{4, 9}, ItemConstants::NEST_RED}});
    GameScene scene;
    ASSERT_TRUE(scene.UseLevelJson(json));
    scene.Build(true);
    const std::vector<Placement> placement{{41, {9, 5}}};
    ASSERT_TRUE(scene.PlaceAll(placement));
    ASSERT_TRUE(scene.Play().decided);
    scene.Frames(30);
    ASSERT_EQ(scene.Popup().OpenPopup(), "fail");
    EXPECT_EQ(Dump::Build()["failure"]["reason"], "offBoard");
    EXPECT_EQ(Dump::Build()["failure"]["cell"], CellJson({0, 2}));
    EXPECT_EQ(scene.Popup().popupFail->GetComponent<PopupFail>()->LabelFailReason->text,
              "A worm hole threw it off the board");
}
