/*
 * Replaces the current level, either from a packaged resource or from a record handed in, and
 * derives its solution map. Both routes set LevelData before CreateOriginalSolution, which reads
 * it. A refusal is logged and leaves a notice for the player.
 */
#include "board/LevelLoader.h"

#include "engine/Log.h"
#include "engine/platform/Platform.h"

bool LevelLoader::LoadLevel(ElementTypes elementType, int levelIndex) {
    const std::string path = LevelResourcePath(elementType, levelIndex);
    if (path.empty()) return static_cast<bool>(LevelData);  // not a world: the previous level stays
    LevelLoadResult result = LoadLevelResource(Platform::AssetDir(), path);
    if (!result) {
        lastError = result.error;
        refusedNotice = IsMainElement(elementType)
                            ? "Level " + std::to_string(levelIndex + 1) + " could not be read"
                            : "This level could not be read";
        Log::Error("Level refused: " + result.error);
        LevelData.reset();
        // An empty map, not a null pointer, since GetOriginalSolution dereferences it unchecked.
        OriginalSolution = std::make_shared<SolutionMap>();
        return false;
    }
    lastError.clear();
    origin.reset();
    LevelData = std::make_shared<const ::LevelData>(*result.level);
    CreateOriginalSolution();
    return true;
}

void LevelLoader::CreateOriginalSolution() {
    OriginalSolution =
        std::make_shared<SolutionMap>(LevelData ? ::CreateOriginalSolution(*LevelData) : SolutionMap{});
}

void LevelLoader::UsePuzzle(::LevelData level, PuzzleOrigin from) {
    UseLevel(level);
    // Must follow UseLevel, which resets the origin; set earlier, it would be lost and SharedCode
    // would return an empty string.
    origin = std::move(from);
}

void LevelLoader::RefuseCode(const std::string& why) {
    Log::Error("Puzzle code refused: " + why);
    refusedNotice = why;
}

void LevelLoader::UseLevel(::LevelData level) {
    lastError.clear();
    origin.reset();
    LevelData = std::make_shared<const ::LevelData>(level);
    CreateOriginalSolution();
}
