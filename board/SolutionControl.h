#pragma once
// Puts marbles on the board on the player's behalf, as if the player had placed them one after another:
// a player's placement after a restart, the stored solution in full, or its first N marbles as hints.
#include "core/Solution.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class AreaControl;

class SolutionControl : public Component {
public:
    void Awake() override;
    void LoadSolution(const SolutionMap& solutionList);
    void SetHintMarbles(int usedHint);
    // Whether the first `usedHint` marbles of the stored solution stand on their cells now, as a hint
    // rebuild would put them.
    bool ShowsHintMarbles(int usedHint) const;

private:
    // Returns false (and places nothing) for an entry that cannot be placed.
    bool Place(const Solution& entry, bool isSlideOtherMarble, bool isSlideFast);
    Ref<AreaControl> areaControl;
};
