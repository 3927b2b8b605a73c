#pragma once
// Widens the camera of a screen narrower than maxAspect (width / height), so such a screen sees at least
// the width a 9:16 screen would, with more room above and below. Applied when the scene starts and
// whenever the screen changes shape.
#include "engine/Component.h"
#include "engine/Math.h"

class Camera;

class CameraControl : public Component {
public:
    float maxAspect = 0.5625f;
    float defaultOrthographicSize = 5;
    void Awake() override;
    void Start() override { AdjustScreen(); }
    void Update() override;
    void AdjustScreen();

private:
    Camera* cam = nullptr;
    Vec2 lastScreen;
};
