#pragma once
// Base of the components on the board's inner pieces that react to a marble's arrival. The reaction's
// board change comes from the run rules; the components add the animation.
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class AreaControl;

class Mirror : public Component {
public:
    Directions direction = Directions::UP;  // the arrival heading, kept by the kinds that need it
    void Awake() override;
    // Plays the kind's reaction to a marble that arrived heading `arrival` on the cell, board change
    // included; false when this piece has none to play (the run rules then change the board alone).
    virtual bool React(Directions arrival, int indexX, int indexY);

protected:
    Ref<AreaControl> areaControl;
};
