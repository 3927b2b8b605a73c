#pragma once
// The run's own clock: how many times faster than real time a run plays, 1, 2 or 4 (the player's
// choice on the HUD, kept in the key-value store). Marble steps, mirror turns, pushes and fades, worm
// holes, nests and the stone's creation read it; placing marbles, menus, popups and fades keep real
// time. One per game scene; without one a run plays at 1.
#include <array>

#include "engine/SingleInstance.h"

class RunClock : public SingleInstance<RunClock> {
public:
    static constexpr std::array<int, 3> SPEEDS{1, 2, 4};
    static constexpr const char* SPEED_KEY = "RunSpeed";

    static float Scale();      // the speed of the scene's clock, 1 without one
    static float DeltaTime();  // this frame's time, in run time
    // Waits until `seconds` of run time have passed, as WaitSeconds does in real time.
    static Sequence Wait(float seconds);

    void Awake() override;
    int Speed() const { return speed; }
    void SetSpeed(int speed);  // one of SPEEDS, stored; any other value is ignored
    void CycleSpeed();         // 1 -> 2 -> 4 -> 1

private:
    int speed = 1;
};
