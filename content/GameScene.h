#pragma once
// The game screen (scene GAME): camera and background, the board with its anchors and the marble row,
// the controller object (board model, construction, queue, hints, game controller, tutorial), pointer
// input, the piece templates, the HUD and the popup layer.
#include <string>

#include "core/Enums.h"

struct GameSceneOptions {
    bool isTest = false;  // open straight on testElementType / testLevelIndex
    ElementTypes testElementType = ElementTypes::EARTH;
    int testLevelIndex = 0;
    bool sharedPuzzle = false;  // play the loader's current level, opened from a share code
};

void SetGameSceneOptions(const GameSceneOptions& options);
void BuildGameScene();

// World layout of the board: centre of cell (0, 0) and of marble-row slot 0.
inline constexpr float BOARD_ANCHOR_X = -2.156f;
inline constexpr float BOARD_ANCHOR_Y = -4.407f;
inline constexpr float ROW_ANCHOR_X = -1.68f;
inline constexpr float ROW_ANCHOR_Y = 1.02f;
// Half the camera's height: a little more than the board needs, so the launch numbers beside the outer
// columns stay on a 9:16 screen.
inline constexpr float CAMERA_HALF_HEIGHT = 5.3f;
// Canvas units per world unit on the reference 1920-unit-high canvas.
inline constexpr float WORLD_TO_CANVAS = 1920.0f / (2 * CAMERA_HALF_HEIGHT);
// World height of the Play row between the marble row and the difficulty badge.
inline constexpr float PLAY_ROW_Y = 2.3f;
// The difficulty badge: its centre's height and its size in world units. Its pips fill the left
// 1.15 heights; the HUD writes the word over the rest.
inline constexpr float BADGE_Y = 3.52f;
inline constexpr float BADGE_WIDTH = 2.2f;
inline constexpr float BADGE_HEIGHT = 0.52f;
