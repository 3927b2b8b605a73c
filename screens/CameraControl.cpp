#include "screens/CameraControl.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"

void CameraControl::Awake() {
    cam = GetComponent<Camera>();
    if (cam) defaultOrthographicSize = cam->orthographicSize;
    // Right from the scene's first drawn frame: a scene loaded at the end of a fade is drawn before its
    // first Update, and its world pictures would be drawn once at the wrong size.
    AdjustScreen();
}

void CameraControl::AdjustScreen() {
    if (!cam) return;
    const Vec2 s = Runtime::Current().ScreenSize();
    lastScreen = s;
    const float aspect = s.y > 0 ? s.x / s.y : maxAspect;
    // With size 5, a 1080 x 2400 screen (aspect 0.45) gets 0.5625 * 5 / 0.45 = 6.25.
    cam->orthographicSize =
        aspect < maxAspect ? maxAspect * defaultOrthographicSize / aspect : defaultOrthographicSize;
}

void CameraControl::Update() {
    if (!(Runtime::Current().ScreenSize() == lastScreen)) AdjustScreen();
}
