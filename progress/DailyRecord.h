#pragma once
// The daily puzzle's record: the days solved, with the runs each took, and the streaks they make. It
// lives in the key-value store under "DailyRecord" as "YYYY-MM-DD:runs" entries joined by ';', never in
// the save files. A day counts only when it is solved on that UTC day.
#include <cstdint>
#include <map>
#include <string>

class DailyRecord {
public:
    static constexpr const char* KEY = "DailyRecord";

    // Entries that do not read as a date and a run count are left out.
    static DailyRecord Parse(const std::string& text);
    std::string Format() const;

    // The first solve of a day is kept; a later one does not change its runs.
    void Solved(const std::string& day, int runs);
    bool IsSolved(const std::string& day) const { return runsByDay.contains(day); }
    const std::map<std::string, int>& Days() const { return runsByDay; }

    // Consecutive solved days ending today, or yesterday while today is still open.
    int Streak(const std::string& today) const;
    int BestStreak() const;

    // Loaded from and saved to the key-value store.
    static DailyRecord Load();
    void Save() const;

private:
    std::map<std::string, int> runsByDay;  // "YYYY-MM-DD" sorts by date
};
