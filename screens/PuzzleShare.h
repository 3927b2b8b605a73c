#pragma once
// Passing the current board on: its share code, from the complete popup and from the game screen's HUD
// alike, with a line on the screen saying how it went.
#include <string>

namespace PuzzleShare {
// Hands the code of the level on the game screen to Platform::Share and shows ShareToast's line; returns
// that line ("" when no level is loaded).
std::string ShareCurrent();
}  // namespace PuzzleShare
