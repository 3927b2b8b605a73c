/*
 * Derives a uniform scale from the world area the main camera shows, then notifies the listeners.
 * Start applies it first, and Update repeats it when the screen size differs from the one last
 * used.
 */
#include "screens/SpriteScaler.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"

namespace {
Vec3 TopRight() {
    const Camera* cam = Camera::Main();
    // Without a main camera both sizes are 0, and so is the resulting scale.
    return cam ? cam->ViewportToWorldPoint({1, 1}) : Vec3{};
}
}  // namespace

float SpriteScaler::GetScreenToWorldWidth() {
    // Doubling the corner gives the full width only while the camera is centred on the world
    // origin.
    return TopRight().x * 2;
}
float SpriteScaler::GetScreenToWorldHeight() {
    return TopRight().y * 2;
}

int SpriteScaler::SubscribeSpriteScaleCompleted(std::function<void()> listener) {
    ActionSpriteScaleCompleted[nextId] = std::move(listener);
    return nextId++;
}

void SpriteScaler::UnsubscribeSpriteScaleCompleted(int id) {
    ActionSpriteScaleCompleted.erase(id);
}

void SpriteScaler::Scale() {
    lastScreen = Runtime::Current().ScreenSize();
    const float w = GetScreenToWorldWidth(), h = GetScreenToWorldHeight();
    // With maxAspect 0.5625, a 5 x 10 view has ratio 0.5 and gives s = 5; a 10 x 10 view has ratio
    // 1 and is held to 5.625. The h > 0 test prevents a division by zero.
    const float s = h > 0 && w / h > maxAspect ? h * maxAspect : w;
    transform().localScale = {s, s, s};
    // A listener may unsubscribe while being called.
    std::vector<std::function<void()>> listeners;
    for (auto& [id, fn] : ActionSpriteScaleCompleted)
        listeners.push_back(fn);
    for (auto& fn : listeners)
        fn();
}

void SpriteScaler::Update() {
    if (!(Runtime::Current().ScreenSize() == lastScreen)) Scale();
}
