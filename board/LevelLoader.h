#pragma once
// The current level, kept across scene changes: a menu loads it, then the game screen builds it.
// Every load replaces OriginalSolution with a fresh map; a map kept by someone else stays as it was.
// A level file that is missing or malformed is refused: the error is logged with the file and the
// fault, LoadLevel returns false and nothing is current, so callers stay where they are (or go back to
// a menu); the player is told by a notice a menu takes once.
#include <memory>
#include <string>
#include <utility>

#include "core/Solution.h"
#include "engine/Singleton.h"
#include "rules/LevelData.h"

class LevelLoader : public Singleton<LevelLoader> {
public:
    std::shared_ptr<const ::LevelData> LevelData;
    std::shared_ptr<const SolutionMap> OriginalSolution = std::make_shared<SolutionMap>();

    bool LoadLevel(ElementTypes elementType, int levelIndex);
    // Makes a level record read from elsewhere (a level author's file) current, with its solution.
    void UseLevel(::LevelData level);
    // Makes a board opened from a share code current. It counts in no progress; code is its share code.
    void UseSharedPuzzle(::LevelData level, std::string code);
    // A share code that opened nothing: the player's line for the next menu, and the log.
    void RefuseCode(const std::string& why);
    // The share code of the current level when it came from one; empty for a packaged level.
    const std::string& SharedCode() const { return sharedCode; }
    const SolutionMap& GetOriginalSolution() const { return *OriginalSolution; }
    std::shared_ptr<const SolutionMap> OriginalSolutionRef() const { return OriginalSolution; }
    const std::string& LastError() const { return lastError; }
    // The player's line for the last refused level, once; empty when there is none.
    std::string TakeRefusedNotice() { return std::exchange(refusedNotice, {}); }

private:
    void CreateOriginalSolution();
    std::string lastError;
    std::string refusedNotice;
    std::string sharedCode;
};
