#pragma once
// Fixed geometry, cell codes and progression thresholds of the game.

// Board geometry. A cell is (x, y): x the column from 0 (left), y the row from 0 (bottom).
namespace AreaConstants {
inline constexpr int WIDTH = 10;
inline constexpr int HEIGHT = 10;
inline constexpr int POS_DEFAULT = 0;
inline constexpr float PIXEL = 0.48f;  // world units between neighbouring cells
inline constexpr int MARBLE_AREA_LENGHT = 8;
}  // namespace AreaConstants

// Cell codes of the level grid and of the board model.
namespace ItemConstants {
inline constexpr int EMPTY = 0;
inline constexpr int NEST_RED = 1;
inline constexpr int NEST_YELLOW = 2;
inline constexpr int NEST_GREEN = 3;
inline constexpr int NEST_BLUE = 4;
inline constexpr int NEST_TURQ = 5;
inline constexpr int NEST_BROWN = 6;
inline constexpr int NEST_PINK = 7;
inline constexpr int MIRROR_ROOT = 100;
inline constexpr int MIRROR_STATIC = 10;
inline constexpr int MIRROR_ROTATE = 11;
inline constexpr int MIRROR_TERMINATE = 12;
inline constexpr int MIRROR_MOVE = 13;
inline constexpr int MIRROR_TRANSPARENT = 14;
inline constexpr int WALL = 20;
inline constexpr int WORMHOLE = 21;
inline constexpr int MARBLE_ROOT = 400;
inline constexpr int MARBLE_RED = 41;
inline constexpr int MARBLE_YELLOW = 42;
inline constexpr int MARBLE_GREEN = 43;
inline constexpr int MARBLE_BLUE = 44;
inline constexpr int MARBLE_TURQ = 45;
inline constexpr int MARBLE_BROWN = 46;
inline constexpr int MARBLE_PINK = 47;
}  // namespace ItemConstants

// Progression thresholds; level numbers are 0-based level indexes.
namespace GameConstants {
inline constexpr int LEVELS_IN_MAIN_ELEMENT = 20;
inline constexpr int TOTAL_SKIP_COUNT_AT_AN_ELEMENT = 3;
inline constexpr int PANEL_INFO_SHOW_LEVEL = 3;
inline constexpr int RATE_SCREEN_SHOW_LEVEL = 9;
}  // namespace GameConstants
