#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

class TutorialControl;

// One run of the demonstration; its animation calls Complete once at its end.
class Tutorial : public Component {
public:
    void Awake() override;
    void Complete();

private:
    Ref<TutorialControl> tutorialControl;
};
