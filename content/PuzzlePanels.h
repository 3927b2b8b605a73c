#pragma once
// The element selection's two ways to puzzles beyond the levels: the random puzzle panel and the code
// panel, each on a canvas of its own in front of the scene, hidden until its button opens it.
#include <utility>

class Button;
class GameObject;
class PanelEnterCode;
class PanelRandomPuzzle;

// Each returns the panel's root, its main button and its close button, for the keys.
struct PuzzlePanelKeys {
    GameObject* root = nullptr;
    Button* main = nullptr;
    Button* close = nullptr;
};
PuzzlePanelKeys BuildRandomPuzzlePanel(GameObject* canvas, PanelRandomPuzzle& panel);
PuzzlePanelKeys BuildEnterCodePanel(GameObject* canvas, PanelEnterCode& panel);
