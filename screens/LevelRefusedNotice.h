#pragma once
// A line over a menu saying that a level or a share code could not be read, for a few seconds. It takes
// the notice the level loader keeps when it refuses a packaged level or a code, whether the refusal
// happened on this menu (a level button), at the launch, or on the game screen that sent the player here.
#include "engine/Component.h"
#include "engine/Ref.h"

class Label;

class LevelRefusedNotice : public Component {
public:
    Ref<Label> label;  // hidden until a notice comes
    float showSeconds = 4.0f;

    void Start() override;
    void Update() override;

private:
    float shownFor = 0;
};
