#pragma once
// Generated puzzles for play beyond the packaged levels: the generator's constraints for a world's
// mechanics at a difficulty, the puzzle of a seed, and the daily puzzle of a UTC date (its world and
// difficulty vary through the week, gentle on Monday, hardest on Sunday). Everything is counted, never
// timed, so a seed or a date gives one puzzle everywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "rules/LevelData.h"
#include "rules/LevelGenerator.h"

namespace PuzzleRecipe {

// The world's own mechanics at a difficulty: Easy 3 marbles and a trap, Normal 4 with one assignment,
// a trap and a marble that needs another, Hard 5 with one assignment, traps and two such marbles. Each
// is judged by the authoring rules (rules/DesignRules, as check --design) as a level of its world at
// index 10, 10 and 16 after levels that brought the world's mechanics, and bears the badge its design
// figure gives (an easy one's trap makes it NORMAL by that figure).
GeneratorConstraints Constraints(ElementTypes world, Difficulty difficulty);

// The index of its world a puzzle of the difficulty is judged at: 10, and 16 for Hard.
constexpr int LevelIndexOf(Difficulty difficulty) {
    return difficulty == Difficulty::HARD ? 16 : 10;
}

// Whether the generator makes puzzles of the world that pass the authoring rules: fixed mirrors alone
// give Earth's boards no traps, so it has none.
bool HasPuzzles(ElementTypes world);

// Tries the generator up to maxTries times from the seed; the first candidate that meets the
// constraints and the authoring rules wins. Nothing when every try is refused.
std::optional<LevelData> Make(ElementTypes world, Difficulty difficulty, uint32_t seed, int maxTries = 3000);

struct Date {
    int year = 1970, month = 1, day = 1;
    bool operator==(const Date&) const = default;
};
// "YYYY-MM-DD", a real day of the Gregorian calendar from 2000 to 9999; nothing otherwise.
std::optional<Date> ParseDate(std::string_view text);
std::string FormatDate(const Date& date);
// Days since 1970-01-01, and back.
int64_t DayNumber(const Date& date);
Date FromDayNumber(int64_t days);

struct Daily {
    ElementTypes world = ElementTypes::EARTH;
    Difficulty difficulty = Difficulty::EASY;
    uint32_t seed = 0;
};
// The daily puzzle's recipe: the seed is the date as YYYYMMDD.
Daily DailyOf(const Date& date);

}  // namespace PuzzleRecipe
