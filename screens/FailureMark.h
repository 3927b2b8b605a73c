#pragma once
// Shows on the board why the last run failed: a pulsing ring in the failure colour on the cell where
// the marble stopped, and the way it took as a trace in its colour, fading towards its launch cell. It
// follows the game controller's last failure, so it stays through Restart until the next Play.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

class AreaControl;
class GameControl;

class FailureMark : public Component {
public:
    Sprite ringSprite;   // white, one cell large; tinted with ringColor
    Sprite traceSprite;  // white, drawn along +x with round ends
    Color ringColor = Color::Hex(0xff4d5e);
    std::function<Color(int colour)> colourOf;  // the colour of a marble code 41..47
    float traceWidth = 0.15f;

    void Start() override;
    void Update() override;
    bool IsShown() const { return static_cast<bool>(ring); }

private:
    void Show();
    Ref<GameControl> gameControl;
    Ref<AreaControl> areaControl;
    Ref<GameObject> ring;
    Ref<GameObject> trace;
};
