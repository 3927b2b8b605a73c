/*
 * Keeps solved days in a map keyed by date text and finds streaks through day numbers, so month
 * and year ends need no special handling. Parse and Solved admit only dates that ParseDate
 * accepts; DayOf depends on this, as it dereferences the parsed date unchecked.
 */
#include "progress/DailyRecord.h"

#include <sstream>

#include "progress/SaveLoad.h"
#include "rules/PuzzleRecipe.h"

namespace {
int64_t DayOf(const std::string& day) {
    return PuzzleRecipe::DayNumber(*PuzzleRecipe::ParseDate(day));
}
}  // namespace

DailyRecord DailyRecord::Parse(const std::string& text) {
    DailyRecord record;
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ';')) {
        const auto colon = entry.find(':');
        if (colon == std::string::npos) continue;
        const std::string day = entry.substr(0, colon), runs = entry.substr(colon + 1);
        // At most six digits, so the largest count is 999999 and std::stoi cannot overflow.
        if (!PuzzleRecipe::ParseDate(day) || runs.empty() || runs.size() > 6 ||
            runs.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // When a date occurs twice in the text, emplace keeps the first entry.
        record.runsByDay.emplace(day, std::stoi(runs));
    }
    return record;
}

std::string DailyRecord::Format() const {
    std::string text;
    for (const auto& [day, runs] : runsByDay)
        text += (text.empty() ? "" : ";") + day + ":" + std::to_string(runs);
    return text;
}

void DailyRecord::Solved(const std::string& day, int runs) {
    if (PuzzleRecipe::ParseDate(day)) runsByDay.emplace(day, runs);
}

int DailyRecord::Streak(const std::string& today) const {
    if (!PuzzleRecipe::ParseDate(today)) return 0;
    int64_t day = DayOf(today);
    const auto solved = [this](int64_t d) {
        return runsByDay.contains(PuzzleRecipe::FormatDate(PuzzleRecipe::FromDayNumber(d)));
    };
    // An unsolved today does not break the streak: with the 8th and 9th solved and today the 10th,
    // counting starts at the 9th and gives 2.
    if (!solved(day)) --day;
    int streak = 0;
    while (solved(day - streak))
        ++streak;
    return streak;
}

int DailyRecord::BestStreak() const {
    int best = 0, run = 0;
    int64_t previous = 0;
    for (const auto& [day, runs] : runsByDay) {
        const int64_t d = DayOf(day);
        // The map runs in date order, so a gap shows as a jump in day number: days 4, 5 and 7 give
        // runs of 1, 2 and 1, best 2. `run > 0` keeps the first entry from being compared with the
        // initial `previous`.
        run = run > 0 && d == previous + 1 ? run + 1 : 1;
        best = std::max(best, run);
        previous = d;
    }
    return best;
}

DailyRecord DailyRecord::Load() {
    QEN::SaveLoad* store = QEN::SaveLoad::Instance();
    return store && store->HasKey(KEY) ? Parse(store->GetGeneral(KEY)) : DailyRecord{};
}

void DailyRecord::Save() const {
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance()) store->SetGeneral(KEY, Format());
}
