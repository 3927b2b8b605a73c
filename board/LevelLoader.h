#pragma once
// The current level, kept across scene changes: a menu loads it, then the game screen builds it.
// Every load replaces OriginalSolution with a fresh map; a map kept by someone else stays as it was.
// A level file that is missing or malformed is refused: the error is logged with the file and the
// fault, LoadLevel returns false and nothing is current, so callers stay where they are.
#include <memory>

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
    const SolutionMap& GetOriginalSolution() const { return *OriginalSolution; }
    std::shared_ptr<const SolutionMap> OriginalSolutionRef() const { return OriginalSolution; }
    const std::string& LastError() const { return lastError; }

private:
    void CreateOriginalSolution();
    std::string lastError;
};
