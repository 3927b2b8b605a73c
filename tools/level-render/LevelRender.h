#pragma once
// Draws a level as the game screen shows it, on the headless backend, into a PNG.
#include <string>

#include "rules/LevelData.h"

bool RenderLevel(const LevelData& level, const std::string& pngPath, std::string* error);
