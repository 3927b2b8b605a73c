#pragma once
// The first-level aids of the game screen: the looping tutorial demonstration (one instance of the
// tutorial template per run, until OK is pressed; then the level is built) and the pulsing cell markers
// of the first three Earth levels.
#include <array>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "flow/Tutorial.h"

class GameControl;

class TutorialControl : public Component {
public:
    Template templateTutorial;
    Template markerSquareTemplateV;
    Template markerSquareTemplateH;
    Ref<GameObject> buttonTutorialOk;
    const std::array<Vec3, 6> markerPositions{Vec3{-2.156f, -2.0f, 0},  Vec3{-2.156f, -3.447f, 0},
                                              Vec3{2.165f, -3.447f, 0}, Vec3{-2.156f, -1.525f, 0},
                                              Vec3{0.718f, -0.097f, 0}, Vec3{-0.713f, -4.403f, 0}};
    bool isTutorialEnd = false;
    Ref<GameObject> markerParent;
    // true when a tutorial is asked for, false at its end: the HUD's buttons rest meanwhile.
    Event<bool> tutorialShown;

    void Awake() override;
    void CreateTutorial(float delay);
    void ShowButtonTutorialOk();
    void TutorialEnd();
    void CreateMarker(int levelIndex);
    void DestroyMarkers();
    Tutorial* CurrentRun() const { return tutorial.Get(); }
    bool RunPending() const { return static_cast<bool>(pendingRun); }

private:
    Sequence Create(float delay);
    Ref<GameControl> gameControl;
    Ref<Tutorial> tutorial;
    SequenceId pendingRun;
};
