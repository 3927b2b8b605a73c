/*
 * Drives the game screen from tests: the constructor opens the scene in test mode and waits until
 * its first build is quiet, after which a test makes a level current, builds it, drags marbles
 * onto the board and plays it. UseLevelJson and UsePackagedLevel change what LevelLoader holds,
 * and the board follows with Build. PressPlay records the queued marbles in launched and
 * launchedRuns, which RunToEnd then updates frame by frame, so it has to come after PressPlay.
 * Waits are bounded in frames and report a test failure when they run out, except in RunToEnd,
 * which leaves `decided` false.
 */
#include "support/GameScene.h"

#include <memory>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "board/LevelLoader.h"
#include "board/Marble.h"
#include "board/QueueControl.h"
#include "board/SolutionControl.h"
#include "content/GameScene.h"
#include "core/Constants.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "flow/GameControl.h"
#include "progress/PlayerDataControl.h"
#include "screens/PanelHUD.h"
#include "screens/PanelPopup.h"

namespace {
// Callers get a reference, so there is nothing to return for a null component: the failure names
// what is missing, then the whole test process aborts.
template <class T>
T& Required(T* component, const char* what) {
    if (!component) {
        ADD_FAILURE() << "the game scene has no " << what;
        std::abort();
    }
    return *component;
}

// True while any component of the level's objects still runs a sequence (pop-in, slide, fly-back,
// return glide, a mirror's animation).
bool LevelAnimating(const AreaControl& area) {
    // Without a parent object there is nothing to animate, which counts as settled.
    const GameObject* parent = area.GameItemsParent.Get();
    if (!parent) return false;
    // Walks the transform tree with a stack of its own, starting at the parent itself, and stops
    // at the first component that still has a sequence running.
    std::vector<const Transform*> open{&parent->transform};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        for (const auto& c : t->Owner().Components())
            if (c->RunningSequences() > 0) return true;
        for (const Transform* child : t->Children())
            open.push_back(child);
    }
    return false;
}
}  // namespace

// The switch has no default; the "?" after it is reached only by a value outside the cases listed.
const char* RunStateName(MarbleMovement::RunState state) {
    switch (state) {
        case MarbleMovement::RunState::IDLE:
            return "idle";
        case MarbleMovement::RunState::RUNNING:
            return "running";
        case MarbleMovement::RunState::IN_WORM_HOLE:
            return "in worm hole";
        case MarbleMovement::RunState::NEST:
            return "nest";
        case MarbleMovement::RunState::FAILED:
            return "failed";
        case MarbleMovement::RunState::LOOPED:
            return "looped";
        case MarbleMovement::RunState::STUCK:
            return "stuck";
    }
    return "?";
}

GameScene::GameScene(uint32_t seed) : headless(540, 960, seed) {
    // The options are set before the scene is loaded, so that they are in place whenever
    // BuildGameScene runs.
    GameSceneOptions options;
    options.isTest = true;
    SetGameSceneOptions(options);
    Runtime& rt = headless.runtime();
    rt.RegisterScene(SceneIndex::GAME, "Game", BuildGameScene);
    rt.LoadScene(SceneIndex::GAME);
    // One frame goes first because the predicate below looks up InputControl and AreaControl
    // through Required, which aborts if the scene has not made them.
    headless.Frames(1);
    if (!headless.RunUntil([this] { return !Input().IsDisable && !LevelAnimating(Area()); }, 600))
        ADD_FAILURE() << "the game screen's first build did not settle";
}

std::string GameScene::LevelJson(const LevelCells& cells, ElementTypes element, int levelIndex) {
    LevelData level;
    level.elementType = element;
    level.levelIndex = levelIndex;
    for (const auto& [cell, value] : cells)
        level.SetValueAt(cell.x, cell.y, value);
    return LevelToJson(level);
}

// A refused text leaves the loader as it was, so the level that was current before stays current.
bool GameScene::UseLevelJson(const std::string& json) {
    LevelLoadResult result = ParseLevelJson(json, "test level");
    if (!result) {
        ADD_FAILURE() << result.error;
        return false;
    }
    LevelLoader* loader = LevelLoader::Instance();
    // The level and its original solution are replaced together, because the solution is derived
    // from that level and would not fit another.
    loader->LevelData = std::make_shared<const LevelData>(*result.level);
    loader->OriginalSolution = std::make_shared<const SolutionMap>(CreateOriginalSolution(*result.level));
    return true;
}

bool GameScene::UsePackagedLevel(ElementTypes element, int levelIndex) {
    PlayerDataControl* player = PlayerDataControl::Instance();
    // The selection is written first and stays changed even if LoadLevel returns false. No test
    // failure is added here, so the caller has to check the result.
    player->SelectedElement = element;
    player->SelectedLevel = levelIndex;
    return LevelLoader::Instance()->LoadLevel(element, levelIndex);
}

// The reference points into the level the loader holds. Do not keep it across UseLevel or
// UsePackagedLevel, which can replace that level.
const LevelData& GameScene::CurrentLevel() const {
    return Required(LevelLoader::Instance()->LevelData.get(), "current level");
}

void GameScene::Build(bool isFirstCreate) {
    Game().CreateLevel(isFirstCreate);
    if (isFirstCreate) {
        if (!headless.RunUntil([this] { return !Input().IsDisable; }, 600))
            ADD_FAILURE() << "input did not come back after the first build";
    }
    Settle();
}

// RunUntil tests the condition before it ticks, so a board that is already quiet costs no frame.
void GameScene::Settle(int maxFrames) {
    if (!headless.RunUntil([this] { return !LevelAnimating(Area()); }, maxFrames))
        ADD_FAILURE() << "the level's objects are still animating after " << maxFrames << " frames";
}

// This and the lookups below search again on every call and keep nothing, so they cannot hand out
// a component remembered from an earlier state of the scene.
AreaControl& GameScene::Area() const {
    return Required(FindFirst<AreaControl>(), "AreaControl");
}
QueueControl& GameScene::Queue() const {
    return Required(FindFirst<QueueControl>(), "QueueControl");
}
GameControl& GameScene::Game() const {
    return Required(FindFirst<GameControl>(), "GameControl");
}
SolutionControl& GameScene::Solutions() const {
    return Required(FindFirst<SolutionControl>(), "SolutionControl");
}
InputControl& GameScene::Input() const {
    return Required(InputControl::Instance(), "InputControl");
}
PanelHUD& GameScene::Hud() const {
    return Required(PanelHUD::Instance(), "PanelHUD");
}
PanelPopup& GameScene::Popup() const {
    return Required(PanelPopup::Instance(), "PanelPopup");
}

// Empty slots are left out, so an index into the result is not a slot number: with only slots 0
// and 2 filled, row[1] is the marble in slot 2.
std::vector<GameObject*> GameScene::RowMarbles() const {
    std::vector<GameObject*> row;
    for (const AreaItem& slot : Area().MARBLE_AREA_ITEMS)
        if (GameObject* o = slot.OBJECT.Get()) row.push_back(o);
    return row;
}

// nth is counted down only on a colour match, since && skips the decrement otherwise. For colour 1
// and nth 1 in a row of 1, 2, 1, the first marble lowers nth to 0, the second leaves it alone and
// the third is returned. Too few matches give null.
GameObject* GameScene::RowMarble(int colour, int nth) const {
    for (GameObject* o : RowMarbles())
        if (o->GetComponent<Marble>()->MARBLE_INDEX == colour && nth-- == 0) return o;
    return nullptr;
}

// Cells can hold objects other than marbles; those give null just as an empty cell does.
GameObject* GameScene::BoardMarble(BoardIndex cell) const {
    GameObject* o = Area().GetAreaObject(cell.x, cell.y);
    return o && o->GetComponent<Marble>() ? o : nullptr;
}

Vec3 GameScene::CellCentre(BoardIndex cell) const {
    return Area().CellPosition(cell.x, cell.y);
}
Vec3 GameScene::SlotCentre(int slot) const {
    return Area().SlotPosition(slot);
}

void GameScene::Drag(GameObject* marble, Vec3 to) {
    if (!marble) {
        ADD_FAILURE() << "no marble to drag";
        return;
    }
    // The press is aimed once, at where the marble is now, so the row should be settled before a
    // drag.
    headless.DragWorld(marble->transform.Position(), to, 4);
}

bool GameScene::Place(int colour, BoardIndex cell) {
    GameObject* marble = RowMarble(colour);
    if (!marble) {
        ADD_FAILURE() << "no marble " << colour << " left in the row";
        return false;
    }
    Drag(marble, CellCentre(cell));
    Settle();
    // Compares the object and not its colour, so another marble of the same colour standing on the
    // cell does not pass for this one.
    return BoardMarble(cell) == marble;
}

// Stops at the first marble that does not land, leaving the earlier ones on the board.
bool GameScene::PlaceAll(std::span<const Placement> placement) {
    for (const Placement& p : placement)
        if (!Place(p.colour, p.start)) return false;
    return true;
}

bool GameScene::PressPlay() {
    launched.clear();
    launchedRuns.clear();
    // The marbles are recorded before the click, while each still stands on its launch cell. A
    // later failure to start leaves these new records in place.
    for (const Ref<GameObject>& entry : Queue().GetMarbleList()) {
        GameObject* o = entry.Get();
        if (!o) break;
        const Marble* m = o->GetComponent<Marble>();
        launched.push_back(entry);
        // Start and end are both the launch cell, and the path already holds it, so RunToEnd can
        // call path.back() without a check for empty.
        launchedRuns.push_back(
            {m->MARBLE_INDEX, m->AreaIndex, m->AreaIndex, MarbleMovement::RunState::IDLE, 0, {m->AreaIndex}});
    }
    // False can mean that the button was not found or that the click did not start a run.
    if (!headless.Click("PanelHUD.Play")) return false;
    return Game().IsPlaying;
}

RunReport GameScene::RunToEnd(int maxFrames) {
    RunReport report;
    const int total = Area().TOTAL_MARBLE;
    // Rebuilds the list of launched marbles from the current frame and returns true once the run
    // is decided, with the result filled in.
    auto observe = [&] {
        report.marbles.clear();
        for (size_t i = 0; i < launched.size(); ++i) {
            MarbleRun& run = launchedRuns[i];
            // If the object is gone, the marble keeps the state, cell and path last recorded for
            // it.
            if (GameObject* o = launched[i].Get()) {
                const auto* movement = o->GetComponent<MarbleMovement>();
                run.state = movement->State();
                if (run.state != MarbleMovement::RunState::IDLE) {
                    run.end = movement->currentAreaIndex;
                    run.steps = movement->StepsTaken();
                    // The cell is looked at once a frame and added only when it differs from the
                    // last one, so a marble that spends ten frames on a cell adds it once.
                    if (!(run.path.back() == run.end)) run.path.push_back(run.end);
                }
            }
            // Marbles are launched in list order, so the first idle one ends the list and the
            // report holds only those already on their way.
            if (run.state == MarbleMovement::RunState::IDLE) break;
            report.marbles.push_back(run);
            switch (run.state) {
                case MarbleMovement::RunState::FAILED:
                case MarbleMovement::RunState::LOOPED:
                    report.result = PlayResult::FAILED;
                    return true;
                case MarbleMovement::RunState::STUCK:
                    report.result = PlayResult::STUCK;
                    return true;
                case MarbleMovement::RunState::NEST:
                    break;
                default:
                    // Running or in a worm hole: this marble decides nothing yet, and those after
                    // it need not be looked at. A marble in its nest instead lets the loop go on
                    // to the next.
                    return false;
            }
        }
        // Reached when the marbles listed so far are all home. With two of three home and the
        // third still idle the list has 2 entries, not 3, so the run goes on.
        if (static_cast<int>(report.marbles.size()) == total) {
            report.result = PlayResult::SOLVED;
            return true;
        }
        return false;
    };
    // The state is read before each frame, so a run already decided at the call reports 0 frames,
    // while a run that never ends reports maxFrames.
    for (report.frames = 0; report.frames < maxFrames; ++report.frames) {
        if (observe()) {
            report.decided = true;
            break;
        }
        headless.Frames(1);
    }
    // Read at once when the run is decided, with no further frame, so a popup that opens later is
    // not in the report.
    report.popup = Popup().OpenPopup();
    return report;
}

RunReport GameScene::Play(int maxFrames) {
    if (!PressPlay()) {
        ADD_FAILURE() << "Play did not start a run";
        // The empty report has `decided` false, so its default result must not be read.
        return {};
    }
    return RunToEnd(maxFrames);
}

int GameScene::Value(BoardIndex c) const {
    return Area().GetAreaValue(c.x, c.y);
}
int GameScene::Pos(BoardIndex c) const {
    return Area().GetAreaPos(c.x, c.y);
}

int GameScene::Sounds(const std::string& clip) const {
    int n = 0;
    // Counts over the whole history since the last ClearSounds, so clear it first to count the
    // sounds of a single action.
    for (const PlayedSound& s : Runtime::Current().Audio().History())
        n += s.clip == clip ? 1 : 0;
    return n;
}

void GameScene::ClearSounds() {
    Runtime::Current().Audio().ClearHistory();
}
