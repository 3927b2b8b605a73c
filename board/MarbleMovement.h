#pragma once
// Moves one marble. The run: launched by the game controller, the marble shrinks, heads into the board
// from its ring cell and steps one cell at a time at moveSpeed; each arrival is judged by the run rules
// on the board model (mirrors react through their components, which change the model at once), until
// the first ring cell: its nest (the next marble goes) or anything else (the level fails). An arrival
// that repeats an earlier one of the same run (RunRules::LoopGuard) fails the level too, and so does a
// worm hole exit pointing off the board. The slide and the return glide move marbles within the marble
// row. World units per second throughout. The end of a marble's run is reported by its events.
#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "rules/BoardIndex.h"
#include "rules/RunFailure.h"
#include "rules/RunRules.h"

class AreaControl;
class Marble;
class MarbleDragDrop;

class MarbleMovement : public Component {
public:
    float returnSpeed = 50;
    float slideSpeed = 4;
    float moveSpeed = 2.5f;
    BoardIndex currentAreaIndex;
    BoardIndex targetAreaIndex;
    Directions direction = Directions::UP;
    Vec3 targetPosition;
    Event<> inNest;  // after its sound and the nest's glow
    // A wrong nest, a wall, a placed marble, a loop, or off the board: where the marble stopped, why,
    // and the way it took.
    Event<const RunFailure&> failed;

    // LOOPED is a failure too: the run came back to an arrival it had made before.
    enum class RunState { IDLE, RUNNING, IN_WORM_HOLE, NEST, FAILED, LOOPED, STUCK };
    RunState State() const { return state; }
    int StepsTaken() const { return steps; }

    void Awake() override;
    void Play();
    void WormHoleOut(BoardIndex wormHoleOutIndex);
    void SlideToLeft(bool isSlideFast);
    void ReturnMarbleArea(Vec3 targetPos) { StartReturn(targetPos); }
    void StartReturn(Vec3 targetPos);
    // A drag takes the marble over: a slide or return glide under way stops where it is, and its target
    // (the slot the row model already gives the marble) becomes the rest position of a refused drop.
    void StopSlideAndReturn();

private:
    Sequence ScaleDown();
    Sequence StartMove();
    Sequence Slide();
    Sequence Return();
    void CalculateStartDirection();
    void CalculateTargetPosition();
    void TargetAreaControl();
    void MoveFinishControl(int indexX, int indexY);
    void Fail(RunState how, RunRules::FailReason reason);

    Ref<AreaControl> areaControl;
    Ref<Marble> marble;
    Ref<MarbleDragDrop> marbleDragDrop;
    RunState state = RunState::IDLE;
    bool sliding = false;
    Vec3 slideTarget;
    SequenceId slideSequence;
    bool returning = false;
    Vec3 returnTarget;
    SequenceId returnSequence;
    int steps = 0;
    std::vector<BoardIndex> path;  // of this run, from the launch cell; an exit hole follows its entry
    RunRules::LoopGuard loopGuard;
};
