#pragma once
// The game screen in a headless runtime, opened in test mode (no tutorial, no markers, no panels), with
// helpers to make a level of our own current, build it as the game controller does, arrange marbles
// with the scripted pointer, press Play, run until the run is decided, and read the board model.
// Positions are world units; every pointer action takes one frame, as in HeadlessRuntime.
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/MarbleMovement.h"
#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "rules/BoardIndex.h"
#include "rules/LevelData.h"
#include "rules/Simulator.h"
#include "support/HeadlessRuntime.h"

class AreaControl;
class GameControl;
class InputControl;
class PanelHUD;
class PanelPopup;
class QueueControl;
class SolutionControl;

// Stored cell values at board cells (x, y); every other cell is empty.
using LevelCells = std::vector<std::pair<BoardIndex, int>>;

// One launched marble as the animated run left it.
struct MarbleRun {
    int colour = 0;
    BoardIndex start;
    BoardIndex end;
    MarbleMovement::RunState state = MarbleMovement::RunState::IDLE;
    int steps = 0;
    std::vector<BoardIndex>
        path;  // every cell it stood on, from the launch cell; an exit hole follows its entry
};

// A run from Play to its end: `decided` is false when maxFrames passed first (a hang), and `result`
// then means nothing.
struct RunReport {
    bool decided = false;
    PlayResult result = PlayResult::STUCK;
    std::vector<MarbleRun> marbles;  // the launched ones, in launch order
    std::string popup;               // PanelPopup::OpenPopup() at the end
    int frames = 0;
};

class GameScene {
public:
    // Opens the game screen (on Earth/0) and lets its first build settle.
    explicit GameScene(uint32_t seed = 12345);

    HeadlessRuntime& Headless() { return headless; }
    void Frames(int n = 1) { headless.Frames(n); }

    // Levels. LevelJson writes the file form of a level; UseLevelJson makes a text current the way
    // LevelLoader::LoadLevel does (checked by ParseLevelJson; a refused text fails the test).
    static std::string LevelJson(const LevelCells& cells, ElementTypes element = ElementTypes::EARTH,
                                 int levelIndex = 0);
    bool UseLevelJson(const std::string& json);
    bool UseLevel(const LevelCells& cells) { return UseLevelJson(LevelJson(cells)); }
    // A packaged level picked as a menu does: the player's selection, then LevelLoader::LoadLevel.
    bool UsePackagedLevel(ElementTypes element, int levelIndex);
    const LevelData& CurrentLevel() const;

    // GameControl::CreateLevel, then frames until the board is settled: a first build until the last
    // marble's pop-in has handed input back.
    void Build(bool isFirstCreate = false);
    // Frames until no object of the level runs a sequence: pop-ins, slides, fly-backs, mirror
    // animations (bounded; the spin of an active nest does not count).
    void Settle(int maxFrames = 600);

    AreaControl& Area() const;
    QueueControl& Queue() const;
    GameControl& Game() const;
    SolutionControl& Solutions() const;
    InputControl& Input() const;
    PanelHUD& Hud() const;
    PanelPopup& Popup() const;

    // Marbles. The row in slot order; the nth marble of a colour counted from the left of the row.
    std::vector<GameObject*> RowMarbles() const;
    GameObject* RowMarble(int colour, int nth = 0) const;
    GameObject* BoardMarble(BoardIndex cell) const;
    Vec3 CellCentre(BoardIndex cell) const;
    Vec3 SlotCentre(int slot) const;

    // Presses on the marble where it stands, drags it to `to` and releases it there (6 frames).
    void Drag(GameObject* marble, Vec3 to);
    // Drags the leftmost row marble of `colour` to the centre of `cell` and settles; returns whether it
    // now stands there.
    bool Place(int colour, BoardIndex cell);
    bool PlaceAll(std::span<const Placement> placement);

    // Clicks the HUD's Play button; returns whether a run started.
    bool PressPlay();
    // Frames until the run is decided: every marble home, or a marble failed or stuck.
    RunReport RunToEnd(int maxFrames = 30000);
    // PressPlay, then RunToEnd.
    RunReport Play(int maxFrames = 30000);

    // The board model's codes and orientations, as the plain board of the level tool holds them.
    int Value(BoardIndex c) const;
    int Pos(BoardIndex c) const;

    // How often a sound clip ("ball_mirror", "drop_marble" ...) has been played in this scene.
    int Sounds(const std::string& clip) const;
    void ClearSounds();

private:
    HeadlessRuntime headless;
    std::vector<Ref<GameObject>> launched;
    std::vector<MarbleRun> launchedRuns;
};

// Names of the run states, for messages.
const char* RunStateName(MarbleMovement::RunState state);

// Positions reached by different float paths (a slide, a cell centre) agree to within rounding.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// So that GoogleTest prints cells and positions readably.
inline void PrintTo(const BoardIndex& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(MarbleMovement::RunState s, std::ostream* os) {
    *os << RunStateName(s);
}
