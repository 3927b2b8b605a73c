#pragma once
// A line over a menu saying that a level could not be read, for a few seconds. It takes the notice the
// level loader keeps when it refuses a packaged level, whether the refusal happened on this menu (a
// level button) or on the game screen that sent the player back here.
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
