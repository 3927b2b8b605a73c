/*
 * Checks the record of solved days through its text form, where "day:runs" entries joined by
 * semicolons are parsed into streaks and solves come back out in date order.
 */
#include "progress/DailyRecord.h"

#include <gtest/gtest.h>

TEST(DailyRecord, StreaksCountConsecutiveDaysAcrossMonthAndYearEnds) {
    // A single missed day ends the current streak but not the best one: with a last solve on
    // 2027-01-01, 2027-01-03 gives 0 and 1.
    const struct {
        const char* text;
        const char* today;
        int streak;
        int best;
    } cases[] = {
        {"", "2027-01-02", 0, 0},
        {"2027-01-02:3", "2027-01-02", 1, 1},
        {"2027-01-01:1", "2027-01-02", 1, 1},  // today still open: yesterday's streak stands
        {"2026-12-30:1;2026-12-31:2;2027-01-01:1", "2027-01-02", 3, 3},
        {"2026-12-30:1;2027-01-01:1", "2027-01-03", 0, 1},
        {"2024-02-28:1;2024-02-29:1;2024-03-01:1;2024-03-05:1", "2024-03-05", 1, 3},
        {"bad;2027-13-01:1;2027-01-02:x;2027-01-02:2", "2027-01-02", 1, 1},  // the unreadable are left out
    };
    for (const auto& c : cases) {
        const DailyRecord record = DailyRecord::Parse(c.text);
        EXPECT_EQ(record.Streak(c.today), c.streak) << c.text;
        EXPECT_EQ(record.BestStreak(), c.best) << c.text;
    }
}

TEST(DailyRecord, TheFirstSolveOfADayIsKept) {
    DailyRecord record;
    // The second solve of the day does not lower the 4, and the unreadable day adds nothing.
    record.Solved("2027-01-02", 4);
    record.Solved("2027-01-02", 1);
    record.Solved("not a day", 1);
    record.Solved("2026-12-31", 2);
    EXPECT_EQ(record.Format(), "2026-12-31:2;2027-01-02:4");
    EXPECT_EQ(DailyRecord::Parse(record.Format()).Days(), record.Days());
}
