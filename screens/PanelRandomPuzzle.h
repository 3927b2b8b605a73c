#pragma once
// The element selection's random puzzle panel: a world with generated puzzles and a difficulty, and
// PLAY, which makes a puzzle of a fresh seed from the game's random source and opens the game screen on
// it. The last choice is kept in the key-value store. While a puzzle is being made the panel says so
// (the picture is shown before the work starts). One per scene.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

class Button;
class GameObject;
class Label;

class PanelRandomPuzzle : public SingleInstance<PanelRandomPuzzle> {
public:
    static constexpr const char* WORLD_KEY = "RandomPuzzleWorld";            // "Water", "Air", "Fire"
    static constexpr const char* DIFFICULTY_KEY = "RandomPuzzleDifficulty";  // "easy", "normal", "hard"

    struct Choice {
        Ref<Button> button;
        int value = 0;         // an ElementTypes or a Difficulty
        Color face;            // its face while chosen; the others wear otherFace
        Ref<GameObject> mark;  // shown while chosen, so the choice does not rest on colour alone
    };
    Ref<GameObject> panel;
    std::vector<Choice> worldButtons;
    std::vector<Choice> difficultyButtons;
    Ref<Label> message;  // a puzzle being made, or why none came
    Color otherFace;

    void Awake() override;
    void Update() override;
    void Show(bool show);
    bool IsShown() const;
    // What assistive technology is told while the panel is open: its title, the choice and the message.
    std::string Spoken() const;
    void SelectWorld(ElementTypes world);
    void SelectDifficulty(Difficulty difficulty);
    void Play();

    ElementTypes World() const { return world; }
    Difficulty ChosenDifficulty() const { return difficulty; }
    // The worlds the panel offers: those with generated puzzles, in world order.
    static std::vector<ElementTypes> Worlds();
    static const char* DifficultyName(Difficulty difficulty);  // "easy", "normal", "hard"

private:
    void ShowChoice();
    ElementTypes world = ElementTypes::WATER;
    Difficulty difficulty = Difficulty::EASY;
    bool making = false;  // PLAY was pressed: the puzzle is made once the line saying so is drawn
    int framesToWait = 0;
};
