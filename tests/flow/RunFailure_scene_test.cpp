// A failed run shows why: the cell where the marble stopped is marked and its way traced on the board,
// the fail popup names the reason in one line, and the dump carries it all as "failure". The mark stays
// through Retry and goes with the next Play. Pictures for the eye are kept in test-output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/DumpSections.h"
#include "engine/Dump.h"
#include "engine/ui/Label.h"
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
         "Went round in circles"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene scene;
        ASSERT_TRUE(scene.UsePackagedLevel(c.element, c.level));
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
