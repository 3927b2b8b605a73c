#pragma once
// The current level, kept across scene changes: a menu loads it, then the game screen builds it.
// Every load replaces OriginalSolution with a fresh map; a map kept by someone else stays as it was.
// A level file that is missing or malformed is refused: the error is logged with the file and the
// fault, LoadLevel returns false and nothing is current, so callers stay where they are (or go back to
// a menu); the player is told by a notice a menu takes once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/Solution.h"
#include "engine/Singleton.h"
#include "rules/LevelData.h"

// Where a level from outside the packaged worlds came from: a share code, a day's puzzle, a seed.
struct PuzzleOrigin {
    std::string kind;  // "code", "daily" or "random"
    std::string code;  // its share code
    std::optional<uint32_t> seed;
    std::string day;                           // daily: "YYYY-MM-DD"
    bool countsInRecord = false;               // daily: played on its own day
    ElementTypes world = ElementTypes::WATER;  // random: what "Next" makes again
    Difficulty difficulty = Difficulty::EASY;
};

class LevelLoader : public Singleton<LevelLoader> {
public:
    std::shared_ptr<const ::LevelData> LevelData;
    std::shared_ptr<const SolutionMap> OriginalSolution = std::make_shared<SolutionMap>();

    bool LoadLevel(ElementTypes elementType, int levelIndex);
    // Makes a level record read from elsewhere (a level author's file) current, with its solution.
    void UseLevel(::LevelData level);
    // Makes a board from outside the worlds current (a share code, a daily or random puzzle). It counts
    // in no progress.
    void UsePuzzle(::LevelData level, PuzzleOrigin origin);
    // A share code that opened nothing: the player's line for the next menu, and the log.
    void RefuseCode(const std::string& why);
    // The origin of the current level when it came from outside the worlds; empty for a packaged one.
    const std::optional<PuzzleOrigin>& Origin() const { return origin; }
    const std::string& SharedCode() const {
        static const std::string none;
        return origin ? origin->code : none;
    }
    const SolutionMap& GetOriginalSolution() const { return *OriginalSolution; }
    std::shared_ptr<const SolutionMap> OriginalSolutionRef() const { return OriginalSolution; }
    const std::string& LastError() const { return lastError; }
    // The player's line for the last refused level, once; empty when there is none.
    std::string TakeRefusedNotice() { return std::exchange(refusedNotice, {}); }

private:
    void CreateOriginalSolution();
    std::string lastError;
    std::string refusedNotice;
    std::optional<PuzzleOrigin> origin;
};
