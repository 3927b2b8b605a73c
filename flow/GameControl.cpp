/*
 * Drives one level from its entry to its outcome. Start and SetLevel decide whether a gate comes
 * first, CreateLevel builds the board, and StartPlay launches marble 0. From then on the marbles
 * drive the run: one reaching its nest leads through SendNextMarble to the next launch or to
 * LevelComplete, while a failure only publishes events. IsPlaying, totalMarbleSend, runs and
 * helped carry the state between these steps, and CreateLevel has to run between two plays because
 * nothing else sets the launch count back to zero.
 */
#include "flow/GameControl.h"

#include "board/AreaControl.h"
#include "board/AreaCreator.h"
#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "board/MarbleMovement.h"
#include "board/QueueControl.h"
#include "board/SolutionControl.h"
#include "engine/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/PieceCardControl.h"
#include "flow/PuzzleStarter.h"
#include "flow/StoneCreator.h"
#include "flow/TutorialControl.h"
#include "progress/DailyRecord.h"
#include "progress/DefaultDataControl.h"
#include "progress/LevelStars.h"
#include "progress/PlayerDataControl.h"
#include "services/AnalyticsEvents.h"

GameControl* GameControl::Find() {
    return FindFirst<GameControl>();
}

// The sibling controls are looked up once, on this same object. One that is missing leaves its ref
// empty, so the methods below test each ref before using it.
void GameControl::Awake() {
    areaCreator = Ref<AreaCreator>(GetComponent<AreaCreator>());
    areaControl = Ref<AreaControl>(GetComponent<AreaControl>());
    queueControl = Ref<QueueControl>(GetComponent<QueueControl>());
    solutionControl = Ref<SolutionControl>(GetComponent<SolutionControl>());
    tutorialControl = Ref<TutorialControl>(GetComponent<TutorialControl>());
    pieceCardControl = Ref<PieceCardControl>(GetComponent<PieceCardControl>());
}

void GameControl::Start() {
    // Set beforehand or derived here: a loader that knows an origin holds a shared puzzle. The
    // flag stays set, and LevelComplete, NextLevel and BackToLevelElement branch on it.
    sharedPuzzle = sharedPuzzle || LevelLoader::Instance()->Origin().has_value();
    if (sharedPuzzle) {
        if (const auto& level = LevelLoader::Instance()->LevelData) {
            PlayerDataControl* player = PlayerDataControl::Instance();
            // The selection follows the puzzle's own element and level, since other steps read it
            // from the player data: CreateStoneCreator, for one, compares SelectedElement with
            // STONE.
            player->SelectedElement = level->elementType;
            player->SelectedLevel = level->levelIndex;
            CreateLevel(true);
            return;
        }
    } else if (isTest) {
        PlayerDataControl* player = PlayerDataControl::Instance();
        player->SelectedElement = testElementType;
        player->SelectedLevel = testLevelIndex;
        LevelLoader::Instance()->LoadLevel(testElementType, testLevelIndex);
    }
    // A level the loader refused has nothing to build: its menu says why.
    if (!LevelLoader::Instance()->LevelData) {
        BackToLevelElement();
        return;
    }
    SetLevel();
}

// Runs the gate in order: rate request, information panel, tutorial. The || stops at the first
// that shows, so one pass never opens both panels. The cards are queued before any of this and
// shown by the CreateLevel(true) that ends the gate.
void GameControl::SetLevel() {
    QueuePieceCards();
    if (IsRateScreenShow() || IsPanelInfoShow()) {
        ShowGatedLevel();
        return;
    }
    if (IsCreateTutorial()) {
        // Behind the tutorial no board is built here: only the difficulty picture is set, and the
        // caption and buttons are told of 0 marbles.
        SetDifficulty();
        levelItemsSet.Emit(0);
        return;
    }
    CreateLevel(true);
}

// The level's piece cards come last in the gate: after the panels and the tutorial, once its board is
// built. The test switch that leaves out the tutorial leaves them out too.
void GameControl::QueuePieceCards() {
    PieceCardControl* cards = pieceCardControl.Get();
    if (!cards) return;
    if (isTest) {
        cards->QueueFor(ElementTypes::STONE, 0);
        return;
    }
    const PlayerDataControl* player = PlayerDataControl::Instance();
    cards->QueueFor(player->SelectedElement, player->SelectedLevel);
}

// Not a pure question: when it answers true it has already emitted the event that opens the panel.
// The listener count is tested first, because answering true with nobody listening would leave the
// level disabled behind a panel that never opens.
bool GameControl::IsRateScreenShow() {
    const DefaultDataControl* settings = DefaultDataControl::Instance();
    const PlayerDataControl* player = PlayerDataControl::Instance();
    if (settings->Rate_Status == RateStatus::COMPLETED) return false;
    if (player->SelectedElement != settings->RateShowElement) return false;
    if (player->SelectedLevel != GameConstants::RATE_SCREEN_SHOW_LEVEL) return false;
    if (rateScreenDue.Count() == 0) return false;
    rateScreenDue.Emit();
    return true;
}

bool GameControl::IsPanelInfoShow() {
    const PlayerDataControl* player = PlayerDataControl::Instance();
    if (DefaultDataControl::Instance()->IsPanelInfoShowed) return false;
    if (player->SelectedElement != ElementTypes::EARTH) return false;
    if (player->SelectedLevel != GameConstants::PANEL_INFO_SHOW_LEVEL) return false;
    if (panelInfoDue.Count() == 0) return false;
    panelInfoDue.Emit();
    return true;
}

// Returns true only when the tutorial itself was started. Markers are a separate matter: on EARTH
// levels 0 to 2 they are created even when the tutorial was seen before and the answer is false.
// Both flags are remembered for LevelComplete, which saves the tutorial as shown and removes the
// markers.
bool GameControl::IsCreateTutorial() {
    if (isTest) return false;
    isTutorialCreated = false;
    isMarkerCreated = false;
    const PlayerDataControl* player = PlayerDataControl::Instance();
    TutorialControl* tutorial = tutorialControl.Get();
    if (player->SelectedElement == ElementTypes::EARTH && player->SelectedLevel <= 2 && tutorial) {
        tutorial->CreateMarker(player->SelectedLevel);
        isMarkerCreated = true;
    }
    if (DefaultDataControl::Instance()->IsTutorialShowed || !tutorial) return false;
    tutorial->CreateTutorial(0.5f);
    isTutorialCreated = true;
    return true;
}

// Clears the old area and the queue numbers before creating the new area, and reads TOTAL_MARBLE
// only after that. With isFirstCreate the level counts as newly entered: runs, the help flag and
// the last failure start afresh and queued cards appear. Without it, as on a restart, these
// survive, so the stars still count the earlier runs.
void GameControl::CreateLevel(bool isFirstCreate) {
    OriginalSolution = LevelLoader::Instance()->OriginalSolutionRef();
    totalMarbleSend = 0;
    if (AreaControl* area = areaControl.Get()) area->ResetArea();
    if (QueueControl* queue = queueControl.Get()) queue->ResetNumbers();
    if (AreaCreator* creator = areaCreator.Get()) creator->CreateArea(isFirstCreate);
    SetDifficulty();
    levelItemsSet.Emit(areaControl ? areaControl->TOTAL_MARBLE : 0);
    if (isFirstCreate) {
        runs = 0;
        helped = false;
        CreateStoneCreator();
        SetLastFailure(std::nullopt);
        if (PieceCardControl* cards = pieceCardControl.Get()) cards->ShowQueued();
    }
}

void GameControl::ShowGatedLevel() {
    CreateLevel(false);
    SetLastFailure(std::nullopt);
    InputControl::SetDisable(true);
}

void GameControl::CreateStoneCreator() {
    if (PlayerDataControl::Instance()->SelectedElement != ElementTypes::STONE || !templateStoneCreate) return;
    GameObject* stone = Instantiate(templateStoneCreate, {}, 0);
    stoneCreator = Ref<StoneCreator>(stone->GetComponent<StoneCreator>());
    // LevelComplete does not emit elementCreated itself when it starts the stone; this connection
    // passes it on once the stone reports that it was created.
    if (StoneCreator* creator = stoneCreator.Get())
        creator->stoneCreated.Connect(this, [this] { elementCreated.Emit(); });
}

void GameControl::SetDifficulty() {
    const auto& level = LevelLoader::Instance()->LevelData;
    if (!level || !sprLevelDifficulty) return;
    const int d = static_cast<int>(level->difficulty);
    // A difficulty outside 0..2, or one without a sprite, leaves the picture as it was.
    if (d >= 0 && d <= 2 && spDifficulty[static_cast<size_t>(d)])
        sprLevelDifficulty->sprite = spDifficulty[static_cast<size_t>(d)];
}

// The order matters: the queue's solution and marbles are copied before anything moves, as
// ResetGame puts that solution back later, and the marbles are connected before the first launch
// so that its report is heard.
void GameControl::StartPlay() {
    InputControl::SetDisable(true);
    if (QueueControl* queue = queueControl.Get()) {
        PlayerSolution = queue->GetPlayerSolution();
        marbles = queue->GetMarbleList();
    }
    IsPlaying = true;
    ++runs;
    playEnabled.Emit(false);
    SetLastFailure(std::nullopt);
    ConnectRun();
    SendMarble(0);
}

// This run's marbles report to this controller; those of an earlier run no longer do.
void GameControl::ConnectRun() {
    for (Connection& c : runConnections)
        c.Disconnect();
    runConnections.clear();
    for (const Ref<GameObject>& m : marbles) {
        auto* movement = m ? m->GetComponent<MarbleMovement>() : nullptr;
        if (!movement) continue;
        runConnections.push_back(movement->inNest.Connect(this, [this] { SendNextMarble(); }));
        runConnections.push_back(movement->failed.Connect(this, [this](const RunFailure& failure) {
            // The failure is stored before levelFailed goes out, so that listeners can read it
            // from LastFailure(). No further marble is launched from here, which ends the run.
            SetLastFailure(failure);
            AnalyticsEvents::Instance()->LevelFailed();
            levelFailed.Emit();
        }));
    }
}

// Launches the marble in that queue slot and counts the launch. As slots start at 0, the count is
// also the index of the next marble to send.
void GameControl::SendMarble(int index) {
    if (index >= 0 && index < AreaConstants::MARBLE_AREA_LENGHT)
        if (GameObject* m = marbles[static_cast<size_t>(index)].Get())
            if (auto* movement = m->GetComponent<MarbleMovement>()) movement->Play();
    ++totalMarbleSend;
}

void GameControl::SetLastFailure(std::optional<RunFailure> failure) {
    // Going from none to none is silent; a failure replacing another is still announced.
    if (!failure && !lastFailure) return;
    lastFailure = std::move(failure);
    failureChanged.Emit();
}

// With 3 marbles, StartPlay sends index 0 and the count becomes 1. The first two arrivals send
// indices 1 and 2, raising it to 3, and the third arrival finds 3 == 3 and completes the level.
void GameControl::SendNextMarble() {
    if (totalMarbleSend == (areaControl ? areaControl->TOTAL_MARBLE : 0))
        LevelComplete();
    else
        SendMarble(totalMarbleSend);
}

void GameControl::LevelComplete() {
    if (sharedPuzzle) {
        const std::optional<PuzzleOrigin>& origin = LevelLoader::Instance()->Origin();
        if (origin && origin->kind == "daily" && origin->countsInRecord) {
            DailyRecord record = DailyRecord::Load();
            // Only the day's first solve is written, so solving it again does not change the
            // stored number of runs.
            if (!record.IsSolved(origin->day)) {
                record.Solved(origin->day, runs);
                record.Save();
            }
        }
        levelComplete.Emit();
        return;
    }
    AnalyticsEvents::Instance()->LevelComplete();
    if (isTutorialCreated) {
        DefaultDataControl::Instance()->IsTutorialShowed = true;
        DefaultDataControl::Instance()->SaveDefaultData();
    }
    if (isMarkerCreated && tutorialControl) tutorialControl->DestroyMarkers();
    PlayerDataControl* player = PlayerDataControl::Instance();
    const ElementTypes e = player->SelectedElement;
    const int l = player->SelectedLevel;
    // Must be asked before the level is marked COMPLETED below: IsElementCreate answers false for
    // a level already completed, so the element would never be made.
    const bool created = IsElementCreate(e, l);
    player->SetLevelStatus(e, l, LevelStatus::COMPLETED);
    lastStars = LevelStars::Rate(runs, helped);
    LevelStars::Record(e, l, lastStars);
    // Only a LOCKED next level is opened; one already completed or skipped keeps its status when
    // this level is replayed.
    if (l + 1 < GameConstants::LEVELS_IN_MAIN_ELEMENT &&
        player->GetLevelStatus(e, l + 1) == LevelStatus::LOCKED)
        player->SetLevelStatus(e, l + 1, LevelStatus::CURRENT);
    if (!created)
        levelComplete.Emit();
    else if (e == ElementTypes::STONE && stoneCreator)
        stoneCreator->CreateStone();
    else
        elementCreated.Emit();
}

// Also writes: when it answers true it has marked the element COMPLETED. An element that is not a
// main one is made by any solve. A main one needs all its other levels COMPLETED, and a skipped
// level does not count. The level being solved is left out of the loop because its own status is
// not written yet.
bool GameControl::IsElementCreate(ElementTypes elementType, int levelIndex) {
    PlayerDataControl* player = PlayerDataControl::Instance();
    if (!IsMainElement(elementType)) {
        player->SetElementStatus(elementType, ElementStatus::COMPLETED);
        return true;
    }
    if (player->GetElementStatus(elementType) == ElementStatus::COMPLETED) return false;
    if (player->GetLevelStatus(elementType, levelIndex) == LevelStatus::COMPLETED) return false;
    for (int i = 0; i < GameConstants::LEVELS_IN_MAIN_ELEMENT; ++i)
        if (i != levelIndex && player->GetLevelStatus(elementType, i) != LevelStatus::COMPLETED) return false;
    player->SetElementStatus(elementType, ElementStatus::COMPLETED);
    return true;
}

// Rebuilds the board within the same visit. After a play the player's marbles are put back and
// Play is enabled; otherwise the board stays empty and Play disabled. IsPlaying is therefore
// cleared only after both have read it.
void GameControl::ResetGame() {
    CreateLevel(false);
    if (IsPlaying && solutionControl) solutionControl->LoadSolution(PlayerSolution);
    playEnabled.Emit(IsPlaying);
    IsPlaying = false;
    InputControl::SetDisable(false);
}

void GameControl::NextLevel() {
    IsPlaying = false;
    if (sharedPuzzle) {
        // A random puzzle's Next makes the one of the following seed; the others leave.
        const std::optional<PuzzleOrigin> origin = LevelLoader::Instance()->Origin();
        std::string why;
        if (origin && origin->kind == "random" && origin->seed &&
            PuzzleStarter::UseRandom(origin->world, origin->difficulty, *origin->seed + 1, &why)) {
            CreateLevel(true);
            return;
        }
        LeavePuzzle();
        return;
    }
    PlayerDataControl* player = PlayerDataControl::Instance();
    // Level indices start at 0, so LEVELS_IN_MAIN_ELEMENT - 1 is the last one and has no next.
    if (player->SelectedLevel >= GameConstants::LEVELS_IN_MAIN_ELEMENT - 1) {
        BackToSelectElement();
        return;
    }
    ++player->SelectedLevel;
    if (!LevelLoader::Instance()->LoadLevel(player->SelectedElement, player->SelectedLevel)) {
        BackToLevelElement();
        return;
    }
    SetLevel();
}

void GameControl::SkipLevel() {
    AnalyticsEvents::Instance()->LevelSkip();
    IsPlaying = false;
    PlayerDataControl* player = PlayerDataControl::Instance();
    const ElementTypes e = player->SelectedElement;
    const int l = player->SelectedLevel;
    player->SetLevelStatus(e, l, LevelStatus::SKIPPED);
    if (l + 1 >= GameConstants::LEVELS_IN_MAIN_ELEMENT) {
        BackToLevelElement();
        return;
    }
    if (player->GetLevelStatus(e, l + 1) == LevelStatus::LOCKED)
        player->SetLevelStatus(e, l + 1, LevelStatus::CURRENT);
    player->SelectedLevel = l + 1;
    if (!LevelLoader::Instance()->LoadLevel(e, l + 1)) {
        BackToLevelElement();
        return;
    }
    // No gate after a skip, but the pieces this level introduces are.
    QueuePieceCards();
    CreateLevel(true);
}

void GameControl::ShowOriginalSolution() {
    // Cleared first so that ResetGame does not put the player's own marbles back under the stored
    // solution. ResetGame then disables Play, which is why it is enabled again below.
    IsPlaying = false;
    ResetGame();
    helped = true;
    if (solutionControl && OriginalSolution) solutionControl->LoadSolution(*OriginalSolution);
    playEnabled.Emit(true);
    IsPlaying = false;
}

// Clears the board of the player's marbles, then places the hints. With a count of 0 only the
// clearing happens, and the solve is not marked as helped.
void GameControl::SetUsedHints(int usedHintsCount) {
    IsPlaying = false;
    ResetGame();
    if (usedHintsCount != 0) {
        helped = true;
        if (solutionControl) solutionControl->SetHintMarbles(usedHintsCount);
        playEnabled.Emit(false);
        IsPlaying = false;
    }
}

// A listener takes over the change of scene entirely. Without one the scene is loaded directly,
// and an index the runtime does not have is ignored.
void GameControl::GoToScene(int sceneIndex) {
    if (sceneRequested.Count() > 0)
        sceneRequested.Emit(sceneIndex);
    else if (Runtime::Current().HasScene(sceneIndex))
        Runtime::Current().LoadScene(sceneIndex);
}

void GameControl::BackToLevelElement() {
    if (sharedPuzzle) {
        LeavePuzzle();
        return;
    }
    const ElementTypes e = PlayerDataControl::Instance()->SelectedElement;
    if (!IsMainElement(e)) {
        BackToSelectElement();
        return;
    }
    // Relies on the level menus' scene indices following MENU_LEVEL_EARTH in the order of
    // ElementTypes: an element of value 2 opens the scene two after it.
    GoToScene(SceneIndex::MENU_LEVEL_EARTH + static_cast<int>(e));
}

void GameControl::BackToSelectElement() {
    GoToScene(SceneIndex::MENU_SELECT_ELEMENT);
}

void GameControl::LeavePuzzle() {
    // Back where the puzzle was opened: the day's from the home menu, the others from the element
    // selection's panels; never a level menu of the world whose mechanics it borrowed.
    const std::optional<PuzzleOrigin> origin = LevelLoader::Instance()->Origin();
    GoToScene(origin && origin->kind == "daily" ? SceneIndex::MENU_HOME : SceneIndex::MENU_SELECT_ELEMENT);
}
