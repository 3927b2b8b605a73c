/*
 * Runs one marble as a chain of sequences that start one another. Play resets the run and starts
 * ScaleDown, which picks the heading and starts StartMove; when a step lands, TargetAreaControl
 * judges the cell and either ends the run or aims at the next cell and starts StartMove again. A
 * worm hole breaks the chain until WormHoleOut picks it up at the exit. The row motions, Slide and
 * Return, are separate: a flag and a target for each let a later call redirect or settle a motion
 * under way, and the marble's rest position is handed to MarbleDragDrop.
 */
#include "board/MarbleMovement.h"

#include "audio/SoundControl.h"
#include "board/AreaControl.h"
#include "board/Marble.h"
#include "board/MarbleDragDrop.h"
#include "board/Mirror.h"
#include "board/MirrorWormHole.h"
#include "board/Nest.h"
#include "board/RunClock.h"
#include "engine/GameObject.h"
#include "engine/Motion.h"
#include "engine/Runtime.h"
#include "rules/RunRules.h"

using AreaConstants::PIXEL;

void MarbleMovement::Awake() {
    areaControl = Ref<AreaControl>(FindFirst<AreaControl>());
    marble = Ref<Marble>(GetComponent<Marble>());
    marbleDragDrop = Ref<MarbleDragDrop>(GetComponent<MarbleDragDrop>());
}

// Clears what an earlier run left in state, steps, path and loopGuard. The heading is not reset
// here: StartDirection receives the old one and returns the one to use. The path begins with the
// launch cell, so it holds one entry before the first step.
void MarbleMovement::Play() {
    currentAreaIndex = marble ? marble->AreaIndex : BoardIndex{};
    state = RunState::RUNNING;
    steps = 0;
    path.assign(1, currentAreaIndex);
    if (AreaControl* area = areaControl.Get())
        loopGuard.ResetFor(*area);
    else
        loopGuard.Reset();
    StartSequence(ScaleDown());
}

Sequence MarbleMovement::ScaleDown() {
    co_await Motion::ScaleTo(transform(), {0.3f, 0.3f, 0.3f}, 5.0f, RunClock::DeltaTime);
    // The heading must be known before the target, because CalculateTargetPosition derives both
    // the world target and the target cell from it.
    CalculateStartDirection();
    CalculateTargetPosition();
    StartSequence(StartMove());
}

void MarbleMovement::CalculateStartDirection() {
    direction = RunRules::StartDirection(currentAreaIndex, direction);
}

// Turns the heading into one step and applies it to the picture and to the model alike, which
// keeps them together. With a step of (1, 0) from cell (2, 3), the target is one PIXEL to the
// right and the target cell is (3, 3). The world position is measured from where the transform
// stands now, not from the cell.
void MarbleMovement::CalculateTargetPosition() {
    const BoardIndex step = RunRules::StepOf(direction);
    const Vec3 p = transform().Position();
    targetPosition = {p.x + step.x * PIXEL, p.y + step.y * PIXEL, 0};
    targetAreaIndex = {currentAreaIndex.x + step.x, currentAreaIndex.y + step.y};
}

Sequence MarbleMovement::StartMove() {
    co_await Motion::MoveTo(transform(), targetPosition, moveSpeed, RunClock::DeltaTime);
    // The cell changes when the glide has ended, so during a step currentAreaIndex still names the
    // cell being left. TargetAreaControl comes last because it may start the next step or report
    // the path, and both need this cell recorded.
    currentAreaIndex = targetAreaIndex;
    path.push_back(currentAreaIndex);
    ++steps;
    TargetAreaControl();
}

void MarbleMovement::TargetAreaControl() {
    const BoardIndex cell = targetAreaIndex;
    AreaControl* area = areaControl.Get();
    if (!area) return;
    const RunRules::Arrival arrival = RunRules::EvaluateArrival(*area, cell, direction);
    // A finish ends the run anyway, so it is not tested for a loop. The test stands before the
    // switch, so a repeated arrival at a worm hole fails here instead of being carried again.
    if (arrival.action != RunRules::ArrivalAction::FINISH && loopGuard.Repeats(*area, cell, direction)) {
        Fail(RunState::LOOPED, RunRules::FailReason::LOOP);
        return;
    }
    switch (arrival.action) {
        case RunRules::ArrivalAction::FINISH:
            MoveFinishControl(cell.x, cell.y);
            return;
        case RunRules::ArrivalAction::STUCK:
            state = RunState::STUCK;
            return;
        case RunRules::ArrivalAction::WORM_HOLE: {
            // Set before the hole is asked to act: the fallback below calls WormHoleOut at once,
            // which sets RUNNING or FAILED, and a later assignment would overwrite that.
            state = RunState::IN_WORM_HOLE;
            GameObject* holeObject = area->GetAreaObject(cell.x, cell.y);
            if (auto* hole = holeObject ? holeObject->GetComponent<MirrorWormHole>() : nullptr)
                hole->WormHole(&gameObject(), direction, cell.x, cell.y);
            else
                WormHoleOut(RunRules::WormHoleExit(*area, cell));  // a hole without its picture still carries
            return;
        }
        case RunRules::ArrivalAction::CONTINUE:
            break;
    }
    if (arrival.mirrorSound) SoundControl::Play(SoundIndex::BALL_MIRROR, 0.5f, 1.0f);
    // Kept because the next line replaces the heading, while the reaction needs the one the marble
    // arrived with.
    const Directions arrivalHeading = direction;
    direction = arrival.heading;
    CalculateTargetPosition();
    // The turn above used the mirror as it stood; its reaction changes the model now, its animation runs on.
    loopGuard.Reacting(*area, arrival.reaction, cell, arrivalHeading);
    if (arrival.reaction != RunRules::MirrorReaction::NONE) {
        GameObject* piece = area->GetAreaObject(cell.x, cell.y);
        Mirror* mirror = piece ? piece->GetComponent<Mirror>() : nullptr;
        // The board change must happen once. A React that returns true has made it already;
        // without a Mirror component, or when React returns false, the rules make it here without
        // animation.
        if (!mirror || !mirror->React(arrivalHeading, cell.x, cell.y))
            RunRules::ApplyReaction(*area, arrival.reaction, arrivalHeading, cell);
    }
    StartSequence(StartMove());
}

void MarbleMovement::MoveFinishControl(int indexX, int indexY) {
    AreaControl* area = areaControl.Get();
    // Without its Marble the target is -1. The area needs no check, as TargetAreaControl returns
    // before calling here when there is none.
    const int target = marble ? marble->TARGET_NEST_INDEX : -1;
    if (RunRules::IsNestOfMarble(*area, {indexX, indexY}, target)) {
        state = RunState::NEST;
        SoundControl::Play(SoundIndex::BALL_CORRECT, 0.5f, 1.0f);
        if (GameObject* nestObject = area->GetAreaObject(indexX, indexY))
            if (auto* nest = nestObject->GetComponent<Nest>()) nest->Activate();
        inNest.Emit();
    } else {
        Fail(RunState::FAILED, RunRules::FailReasonAt(*area, {indexX, indexY}));
    }
}

// Sets the state before emitting, so a listener that reads State() already sees the failure. The
// colour is reported as 0 when the Marble is gone.
void MarbleMovement::Fail(RunState how, RunRules::FailReason reason) {
    state = how;
    failed.Emit({currentAreaIndex, reason, marble ? marble->MARBLE_INDEX : 0, path});
}

void MarbleMovement::WormHoleOut(BoardIndex wormHoleOutIndex) {
    state = RunState::RUNNING;
    currentAreaIndex = wormHoleOutIndex;
    path.push_back(currentAreaIndex);
    // Tested before a target is computed, since the next step would lead off the board. The exit
    // is already in the path by now, so the failure reports it as the last cell. The jump itself
    // does not count in steps.
    if (RunRules::LeavesBoard(currentAreaIndex, direction)) {
        Fail(RunState::FAILED, RunRules::FailReason::OFF_BOARD);
        return;
    }
    CalculateTargetPosition();
    StartSequence(StartMove());
}

void MarbleMovement::SlideToLeft(bool isSlideFast) {
    // A marble still on its way to the row moves up with it: its glide aims one slot further left
    // instead of a slide starting from somewhere on the way, which would leave it between two slots.
    if (returning) {
        returnTarget = returnTarget - Vec3{PIXEL, 0, 0};
        return;
    }
    if (marbleDragDrop && marbleDragDrop->IsFlyingBack()) {
        // Just the rest position moves up by a slot; starting a slide here would set a second
        // motion on the same transform.
        marbleDragDrop->CurrentPosition = marbleDragDrop->CurrentPosition - Vec3{PIXEL, 0, 0};
        return;
    }
    if (isSlideFast) {
        transform().SetPosition(transform().Position() - Vec3{PIXEL, 0, 0});
        if (marbleDragDrop) marbleDragDrop->CurrentPosition = transform().Position();
        return;
    }
    // A second slide while one is under way aims one slot further than the first one's target, so the
    // marble ends on its slot instead of between two.
    const Vec3 from = sliding ? slideTarget : transform().Position();
    if (sliding) StopSequence(slideSequence);
    slideTarget = from - Vec3{PIXEL, 0, 0};
    sliding = true;
    slideSequence = StartSequence(Slide());
}

Sequence MarbleMovement::Slide() {
    // No run clock is passed, so the row slides at the same pace whatever run speed is chosen.
    // Until the glide ends, CurrentPosition still holds the old slot.
    co_await Motion::MoveTo(transform(), slideTarget, slideSpeed);
    sliding = false;
    if (marbleDragDrop) marbleDragDrop->CurrentPosition = transform().Position();
}

void MarbleMovement::StartReturn(Vec3 targetPos) {
    // A newer return replaces the older one, so two glides never pull at the marble together.
    if (returning) StopSequence(returnSequence);
    returning = true;
    returnTarget = targetPos;
    returnSequence = StartSequence(Return());
}

Sequence MarbleMovement::Return() {
    // The row may close up while the marble is on its way: returnTarget moves with it.
    co_await Motion::Follow(transform(), returnTarget, returnSpeed);
    returning = false;
    if (marbleDragDrop) marbleDragDrop->CurrentPosition = returnTarget;
}

// A stopped sequence does not reach its closing lines, so this does their work: it clears the flag
// and stores the target slot, not the point where the marble was caught, as the rest position.
void MarbleMovement::StopSlideAndReturn() {
    if (sliding) {
        StopSequence(slideSequence);
        sliding = false;
        if (marbleDragDrop) marbleDragDrop->CurrentPosition = slideTarget;
    }
    if (returning) {
        StopSequence(returnSequence);
        returning = false;
        if (marbleDragDrop) marbleDragDrop->CurrentPosition = returnTarget;
    }
}
