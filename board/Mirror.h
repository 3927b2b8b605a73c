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

protected:
    Ref<AreaControl> areaControl;
};
