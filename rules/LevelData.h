#pragma once
// The level record as packed with the game, its JSON file form, and the checks that decide whether a
// level may be played at all. Plain data: nothing here knows the engine's objects.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "core/Enums.h"
#include "core/Solution.h"

// One layout row, left to right as seen on screen.
struct RowData {
    std::array<int, AreaConstants::HEIGHT> row{};
    bool operator==(const RowData&) const = default;
};

// The cell grid: rows[r].row[c] describes board cell (c, WIDTH - 1 - r), so rows[0] is the top row.
struct AreaValueLayout {
    std::array<RowData, AreaConstants::WIDTH> rows{};
    bool operator==(const AreaValueLayout&) const = default;
};

// One level. The grid holds stored cell values (mirrors from 100, solution marbles as 411..478),
// not the codes of the board model.
struct LevelData {
    ElementTypes elementType = ElementTypes::EARTH;
    Difficulty difficulty = Difficulty::EASY;
    int levelIndex = 0;
    AreaValueLayout areaValue;

    // Stored value of board cell (x, y).
    int ValueAt(int x, int y) const { return areaValue.rows[AreaConstants::WIDTH - 1 - y].row[x]; }
    void SetValueAt(int x, int y, int value) { areaValue.rows[AreaConstants::WIDTH - 1 - y].row[x] = value; }
    bool operator==(const LevelData&) const = default;
};

// What a stored cell value builds, as the cell table reads it: one reading for board construction, the
// plain board of the tools and the checks.
enum class CellPiece { NOTHING, MARBLE, MIRROR, NEST, WALL, WORM_HOLE };
struct StoredCell {
    CellPiece piece = CellPiece::NOTHING;
    int code = 0;  // the board model's code: colour 41..47, mirror kind (MirrorKinds.h), nest 1..7, 20, 21
    int pos = 0;   // a mirror's orientation (0..9; anything but 0 is the other diagonal), else 0
    int queueDigit = 0;  // a marble's launch position, 1-based
};
// 0 is empty; 400 and up a solution marble; MIRROR_ROOT up to MIRROR_STORED_END (100..149, ten values per
// mirror kind) a mirror; 1..7 a nest; 20 a wall; 21 a worm hole. Every other value
// (8..19, 22..99, 150..399, negative) builds nothing.
StoredCell ReadStoredCell(int value);

// Outcome of reading a level: the level, or an error text "<file>: <fault>" and no level. Every fault
// refuses the level; there is no partial or repaired level. What the cell table allows but a level
// author would rarely mean is accepted here and reported by LevelWarnings.
struct LevelLoadResult {
    std::optional<LevelData> level;
    std::string error;
    explicit operator bool() const { return level.has_value(); }
};

// "Levels/Earth/3" and so on; "Levels/Stone/0" and "Levels/Fun/0" whatever the index. Empty for an
// element value outside the table.
std::string LevelResourcePath(ElementTypes elementType, int levelIndex);

// The file that answers a resource path under an asset root: <root>/Levels/Earth/3.json.
std::filesystem::path LevelFilePath(const std::filesystem::path& assetRoot, std::string_view resourcePath);

// Parses and validates one level file's text; fileName only names the file in the error text.
LevelLoadResult ParseLevelJson(std::string_view text, std::string_view fileName);

// Reads, parses and validates a level file.
LevelLoadResult LoadLevelFile(const std::filesystem::path& file);

// Loads the level of a resource path from the game's asset root. Beyond LoadLevelFile it refuses a
// level whose elementType or levelIndex disagrees with the path it was found under.
LevelLoadResult LoadLevelResource(const std::filesystem::path& assetRoot, std::string_view resourcePath);

// The first fault of a parsed level, with the cell (x, y) where one applies; empty when it is playable.
// Faults: a marble value with queue digit 0 or 9 or a colour outside 41..47, more than 8 marbles, a
// queue digit used twice or missing, a number of worm holes other than 0 or 2.
std::string ValidateLevel(const LevelData& level);

// What a playable level holds that is legal but unusual, each with its cell: codes that build nothing,
// mirrors and worm holes on the ring, mirror orientations other than 0 and 1, nests and walls inside.
std::vector<std::string> LevelWarnings(const LevelData& level);

// The fault of a level found under a resource path it does not belong to; empty when they agree.
std::string CheckLevelMatchesResource(const LevelData& level, std::string_view resourcePath);

// The stored solution: key = queue digit - 1, marbleIndex = colour code, AreaIndex = the cell. A second
// marble with a queue digit already used is left out, as the map refuses it.
SolutionMap CreateOriginalSolution(const LevelData& level);

// Colour codes of the level's marbles, in launch order of the stored solution.
std::vector<int> LevelMarbleColours(const LevelData& level);

// The file form, one layout row a line.
std::string LevelToJson(const LevelData& level);
