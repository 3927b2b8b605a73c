/*
 * Generates a level from a date or from a world, difficulty and seed, and hands it to the level
 * loader with a PuzzleOrigin describing its source. Both entry points reach the loader only after
 * generation succeeds, so a failure leaves its puzzle alone. `error` is written only on failure
 * and must then point to a string.
 */
#include "flow/PuzzleStarter.h"

#include <ctime>

#include "board/LevelLoader.h"
#include "engine/Profile.h"
#include "rules/PuzzleCode.h"
#include "rules/PuzzleRecipe.h"

namespace PuzzleStarter {

std::string TodayUtc() {
    const auto now = static_cast<int64_t>(std::time(nullptr));
    // Division gives whole UTC days since 1970: second 86399 is day 0, 86400 is day 1. A negative
    // time, such as the -1 of a failed clock, becomes day 0.
    return PuzzleRecipe::FormatDate(PuzzleRecipe::FromDayNumber(now >= 0 ? now / 86400 : 0));
}

bool UseDaily(const std::string& day, std::string* error) {
    const std::optional<PuzzleRecipe::Date> date = PuzzleRecipe::ParseDate(day);
    if (!date) {
        *error = "a daily puzzle's date is YYYY-MM-DD (got '" + day + "')";
        return false;
    }
    const PuzzleRecipe::Daily daily = PuzzleRecipe::DailyOf(*date);
    Profile::Mark("puzzle-start");
    const std::optional<LevelData> level = PuzzleRecipe::Make(daily.world, daily.difficulty, daily.seed);
    Profile::Mark("puzzle-made");
    if (!level) {
        *error = "no daily puzzle could be made for " + day;
        return false;
    }
    // Whether the day is today is settled here, at the start of the puzzle.
    PuzzleOrigin origin{
        "daily",         PuzzleCode::Encode(*level), daily.seed, day, day == TodayUtc(), daily.world,
        daily.difficulty};
    LevelLoader::Instance()->UsePuzzle(*level, std::move(origin));
    return true;
}

bool UseRandom(ElementTypes world, Difficulty difficulty, uint32_t seed, std::string* error) {
    if (!PuzzleRecipe::HasPuzzles(world)) {
        *error = std::string("there are no random puzzles of ") + ElementName(world);
        return false;
    }
    const std::optional<LevelData> level = PuzzleRecipe::Make(world, difficulty, seed);
    if (!level) {
        *error = "no random puzzle came of seed " + std::to_string(seed);
        return false;
    }
    LevelLoader::Instance()->UsePuzzle(
        *level, {"random", PuzzleCode::Encode(*level), seed, {}, false, world, difficulty});
    return true;
}

}  // namespace PuzzleStarter
