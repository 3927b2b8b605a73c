// The daily record's calendar on the home menu, with a record across two months: the month of today
// first, its solved days marked and today outlined, the arrow back to the first solved month and no
// further, none into the future, the runs of a tapped day, and Esc to close.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/DumpSections.h"
#include "content/GameSetup.h"
#include "core/Enums.h"
#include "engine/Dump.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/DailyRecord.h"
#include "screens/PanelDailyRecord.h"
#include "support/HeadlessRuntime.h"

using nlohmann::json;

namespace {
// The home menu reached from the launch, with `record` stored as the daily record and the calendar
// counting from `today`.
class DailyRecordScene : public ::testing::Test {
protected:
    PanelDailyRecord* OpenHome(const std::string& record, const std::string& today) {
        RegisterDumpSections();
        std::string error;
        h.runtime().LoadScene(GameSetup::Register(h.runtime(), GameLaunch{}, &error));
        h.Frames(5);
        h.Press({270, 480});
        h.Release({270, 480});
        EXPECT_TRUE(h.RunUntil([&] { return h.runtime().ActiveSceneIndex() == SceneIndex::MENU_HOME; }, 600));
        h.Frames(30);
        DailyRecord::Parse(record).Save();
        PanelDailyRecord* panel = PanelDailyRecord::Instance();
        if (panel) panel->today = today;
        return panel;
    }
    HeadlessRuntime h;
};
}  // namespace

TEST_F(DailyRecordScene, AMonthShowsItsSolvedDaysAndTheArrowsStopAtTheFirstSolvedMonthAndToday) {
    PanelDailyRecord* panel = OpenHome(
        "2027-01-10:3;2027-01-30:1;2027-01-31:2;2027-02-01:1;2027-02-02:4;2027-02-03:1", "2027-02-03");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Dump::Build()["calendar"], json(nullptr));

    ASSERT_TRUE(h.Click("PanelDailyRecord.ShowRecord 1"));
    const json february = Dump::Build()["calendar"];
    EXPECT_EQ(february["month"], "2027-02");
    EXPECT_EQ(february["title"], "FEBRUARY 2027");
    EXPECT_EQ(february["solved"], json({"2027-02-01", "2027-02-02", "2027-02-03"}));
    EXPECT_EQ(february["previous"], true);
    EXPECT_EQ(february["next"], false);
    EXPECT_EQ(february["streak"], 5) << "a streak runs across the turn of the month";
    EXPECT_EQ(february["bestStreak"], 5);
    EXPECT_EQ(february["total"], 6);
    // What the player sees: the solved days in the solved face and ticked, today alone outlined; 1 February
    // 2027 is a Monday, so the month begins in the first column.
    for (int day = 1; day <= 28; ++day) {
        SCOPED_TRACE(day);
        GameObject* cell = h.runtime().FindObject("PanelDailyRecord.SelectDay " + std::to_string(day));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetComponent<Image>()->color == panel->solvedFace, day <= 3);
        auto shows = [cell](const char* part) {
            for (Transform* c : cell->transform.Children())
                if (c->Owner().name.ends_with(part)) return c->Owner().ActiveSelf();
            return false;
        };
        EXPECT_EQ(shows("Solved"), day <= 3);
        EXPECT_EQ(shows("Today"), day == 3);
    }
    EXPECT_EQ(panel->cells[0].button->gameObject().name, "PanelDailyRecord.SelectDay 1");
    EXPECT_FALSE(panel->cells[28].button->gameObject().ActiveSelf()) << "no 29 February in 2027";

    ASSERT_TRUE(h.Click("PanelDailyRecord.NextMonth"));  // not into the future
    EXPECT_EQ(Dump::Build()["calendar"]["month"], "2027-02");
    ASSERT_TRUE(h.Click("PanelDailyRecord.PreviousMonth"));
    h.Frames(1);
    const json january = Dump::Build()["calendar"];
    EXPECT_EQ(january["month"], "2027-01");
    EXPECT_EQ(january["solved"], json({"2027-01-10", "2027-01-30", "2027-01-31"}));
    EXPECT_EQ(january["previous"], false) << "nothing was solved before January";
    EXPECT_EQ(january["next"], true);
    EXPECT_NE(Platform::LastAnnounced().find("Daily record. January 2027, 3 days solved"), std::string::npos)
        << Platform::LastAnnounced();
    ASSERT_TRUE(h.Click("PanelDailyRecord.PreviousMonth"));
    EXPECT_EQ(Dump::Build()["calendar"]["month"], "2027-01");

    ASSERT_TRUE(h.Click("PanelDailyRecord.SelectDay 10"));
    EXPECT_EQ(Dump::Build()["calendar"]["day"], "10 January: solved in 3 runs");
    ASSERT_TRUE(h.Click("PanelDailyRecord.SelectDay 11"));
    EXPECT_EQ(Dump::Build()["calendar"]["day"], "11 January: not solved");
    h.Screenshot(TestOutputPath("daily-record-january.png"));

    h.Key("Escape");
    h.Frames(1);
    EXPECT_EQ(Dump::Build()["calendar"], json(nullptr));
    EXPECT_EQ(h.runtime().ActiveSceneIndex(), SceneIndex::MENU_HOME);
}

TEST_F(DailyRecordScene, TheArrowGoesBackOverTheTurnOfTheYear) {
    PanelDailyRecord* panel = OpenHome("2026-12-30:1;2026-12-31:2;2027-01-01:1", "2027-01-01");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(h.Click("PanelDailyRecord.ShowRecord 1"));
    // 1 January 2027 is a Friday: the fifth column.
    EXPECT_EQ(panel->cells[4].button->gameObject().name, "PanelDailyRecord.SelectDay 1");
    EXPECT_FALSE(panel->cells[3].button->gameObject().ActiveSelf());
    ASSERT_TRUE(h.Click("PanelDailyRecord.PreviousMonth"));
    const json december = Dump::Build()["calendar"];
    EXPECT_EQ(december["month"], "2026-12");
    EXPECT_EQ(december["title"], "DECEMBER 2026");
    EXPECT_EQ(december["solved"], json({"2026-12-30", "2026-12-31"}));
    EXPECT_EQ(december["previous"], false);
    EXPECT_EQ(december["next"], true);
    EXPECT_EQ(december["streak"], 3);
    // 1 December 2026 is a Tuesday.
    EXPECT_EQ(panel->cells[1].button->gameObject().name, "PanelDailyRecord.SelectDay 1");
}
