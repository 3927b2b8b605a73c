#pragma once
// Every enumeration of the game, held as 32-bit signed integers; the save files carry the same values.
#include <cstdint>

enum class ElementTypes : int32_t { EARTH = 0, WATER = 1, AIR = 2, FIRE = 3, STONE = 4, FUN = 5 };
inline constexpr int ELEMENT_TYPES_COUNT = 6;

enum class ElementStatus : int32_t { LOCKED = 0, OPEN = 1, COMPLETED = 2 };
enum class LevelStatus : int32_t { LOCKED = 0, CURRENT = 1, COMPLETED = 2, SKIPPED = 3 };
enum class Difficulty : int32_t { EASY = 0, NORMAL = 1, HARD = 2 };

// Headings on the board; UP is (0, +1) with y growing upwards.
enum class Directions : int32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

enum class RateStatus : int32_t { LATER = 0, COMPLETED = 1 };

enum class SoundIndex : int32_t {
    BALL_CORRECT = 0,
    BALL_FAIL = 1,
    BALL_MIRROR = 2,
    CLICK = 3,
    CREATE_ELEMENT = 4,
    DROP_MARBLE = 5,
    FUN_FAIL = 6,
    FUN_FINISH = 7,
    LEVEL_SELECT = 8,
    SELECT_MARBLE = 9,
};
inline constexpr int SOUND_INDEX_COUNT = 10;

enum class MusicIndex : int32_t { MENU = 0, GAME = 1 };
enum class RewardType : int32_t { HINT = 0 };

// Scene numbers are the scenes' load indices; the level menu of main element e is 3 + e.
namespace SceneIndex {
inline constexpr int SPLASH = 0;
inline constexpr int MENU_HOME = 1;
inline constexpr int MENU_SELECT_ELEMENT = 2;
inline constexpr int MENU_LEVEL_EARTH = 3;
inline constexpr int MENU_LEVEL_WATER = 4;
inline constexpr int MENU_LEVEL_AIR = 5;
inline constexpr int MENU_LEVEL_FIRE = 6;
inline constexpr int GAME = 7;
}  // namespace SceneIndex

constexpr bool IsMainElement(ElementTypes e) {
    return static_cast<int>(e) >= 0 && static_cast<int>(e) <= 3;
}
const char* ElementName(ElementTypes e);  // "Earth", "Water", ...
