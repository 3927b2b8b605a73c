#pragma once
// The launch order of the placed marbles and its number labels "1".."8" just outside the board. Entry k
// of the queue is the marble launched k-th (0-based); CurrentQueueNumber is the number the next queued
// marble gets (queued count + 1). Labels are made once per scene at its first frame and parked at
// (100, 100) when unused; a destroyed marble counts as an empty entry.
#include <array>

#include "core/Constants.h"
#include "core/Solution.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class QueueControl : public Component {
public:
    static constexpr Vec3 PARK_POSITION{100, 100, 0};

    Template templateQueueNumber;
    int CurrentQueueNumber = 1;

    void Start() override;
    void CreateNumber(GameObject* selectedMarble);
    void ReplaceNumber(GameObject* selectedMarble);
    void RemoveNumber(GameObject* selectedMarble);
    void ResetNumbers();
    const std::array<Ref<GameObject>, AreaConstants::MARBLE_AREA_LENGHT>& GetQueueObjects() const {
        return queueNumberObjects;
    }
    std::array<Ref<GameObject>, AreaConstants::MARBLE_AREA_LENGHT>& GetMarbleList() {
        return queueMarbleObjects;
    }
    SolutionMap GetPlayerSolution() const;
    bool LabelsCreated() const { return static_cast<bool>(queueNumbersParent); }

private:
    void SetNumberPosition(int queueNumber, Vec3 marblePosition, int indexX, int indexY);
    int IndexOf(GameObject* marble) const;
    std::array<Ref<GameObject>, AreaConstants::MARBLE_AREA_LENGHT> queueNumberObjects;
    std::array<Ref<GameObject>, AreaConstants::MARBLE_AREA_LENGHT> queueMarbleObjects;
    Ref<GameObject> queueNumbersParent;
};
