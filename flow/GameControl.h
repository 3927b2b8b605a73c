#pragma once
// The controller of the game screen: the entry gate of a level (rate request, information panel,
// markers, tutorial), building the board, the run (marbles launched one after another in queue order,
// each reporting its end), the outcome in the player's progress, and the popup and HUD commands:
// restart, next level, skip, hint, show solution, back to the menus. What the screen should show it
// publishes as events; the game screen's panels subscribe to them.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/Constants.h"
#include "core/Enums.h"
#include "core/Solution.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "rules/RunFailure.h"

class AreaCreator;
class AreaControl;
class QueueControl;
class SolutionControl;
class TutorialControl;
class PieceCardControl;
class StoneCreator;
class SpriteRenderer;

class GameControl : public Component {
public:
    Template templateStoneCreate;
    Ref<SpriteRenderer> sprLevelDifficulty;
    std::array<Sprite, 3> spDifficulty;
    bool isTest = false;
    ElementTypes testElementType = ElementTypes::EARTH;
    int testLevelIndex = 0;
    // The level is the loader's board from a share code: no gates, no progress, Next leaves.
    bool sharedPuzzle = false;
    // Plays of this puzzle since it was opened; the daily record keeps it.
    int RunsTaken() const { return runs; }

    SolutionMap PlayerSolution;
    std::shared_ptr<const SolutionMap> OriginalSolution = std::make_shared<SolutionMap>();
    bool IsPlaying = false;

    // The level's gate: the rate request, then the information panel. Each is shown only when a panel
    // listens; with none the level is built at once.
    Event<> rateScreenDue;
    Event<> panelInfoDue;
    Event<int> levelItemsSet;  // the caption and buttons for a level of that many marbles
    Event<bool> playEnabled;
    Event<> levelFailed;     // after the analytics event, with LastFailure() set
    Event<> levelComplete;   // solved; no element was made
    Event<> elementCreated;  // solved and a new element made (the stone's after its animation)
    // A scene to go to; with no listener it loads at once.
    Event<int> sceneRequested;

    static GameControl* Find();

    void Awake() override;
    void Start() override;

    void SetLevel();
    bool IsRateScreenShow();
    bool IsPanelInfoShow();
    bool IsCreateTutorial();
    void CreateLevel(bool isFirstCreate);
    void CreateStoneCreator();
    void SetDifficulty();
    void StartPlay();
    void SendMarble(int index);
    void SendNextMarble();
    void LevelComplete();
    bool IsElementCreate(ElementTypes elementType, int levelIndex);
    void ResetGame();
    void NextLevel();
    void SkipLevel();
    void ShowOriginalSolution();
    void SetUsedHints(int usedHintsCount);
    void BackToLevelElement();
    void BackToSelectElement();
    // Leaves a daily, random or shared puzzle for the menu it was opened from.
    void LeavePuzzle();

    bool IsTutorialCreated() const { return isTutorialCreated; }
    bool IsMarkerCreated() const { return isMarkerCreated; }
    int TotalMarbleSend() const { return totalMarbleSend; }
    StoneCreator* GetStoneCreator() const { return stoneCreator.Get(); }
    // The failed run of this level's last Play, kept through Restart until the next Play or level.
    const std::optional<RunFailure>& LastFailure() const { return lastFailure; }
    // The stars of the last solve on this screen (LevelStars): runs since the level was entered, and
    // whether hint marbles or the stored solution were on the board.
    int LastStars() const { return lastStars; }
    Event<> failureChanged;

private:
    void GoToScene(int sceneIndex);
    void QueuePieceCards();
    void ConnectRun();
    void SetLastFailure(std::optional<RunFailure> failure);
    // Behind a gate panel the screen shows the level it gates, still: built without its entrance (the
    // panel's closing builds it again with one) and out of reach of pointer and keys until then.
    void ShowGatedLevel();
    Ref<AreaCreator> areaCreator;
    Ref<AreaControl> areaControl;
    Ref<QueueControl> queueControl;
    Ref<SolutionControl> solutionControl;
    Ref<TutorialControl> tutorialControl;
    Ref<PieceCardControl> pieceCardControl;
    Ref<StoneCreator> stoneCreator;
    std::array<Ref<GameObject>, AreaConstants::MARBLE_AREA_LENGHT> marbles;
    std::vector<Connection> runConnections;
    int totalMarbleSend = 0;
    int runs = 0;
    bool helped = false;
    int lastStars = 0;
    bool isTutorialCreated = false;
    bool isMarkerCreated = false;
    std::optional<RunFailure> lastFailure;
};
