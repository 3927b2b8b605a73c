#pragma once
// Scales its object so that a sprite one world unit wide spans the screen width, but on screens wider
// than maxAspect (width / height) only the width such a screen of the same height would have. Applied
// when its scene starts and again whenever the screen changes shape; listeners hear each time.
#include <functional>
#include <map>

#include "engine/Component.h"
#include "engine/Math.h"

class SpriteScaler : public Component {
public:
    float maxAspect = 0.5625f;

    // Twice the world x, and twice the world y, that the main camera shows at the screen's top-right.
    static float GetScreenToWorldWidth();
    static float GetScreenToWorldHeight();

    // ActionSpriteScaleCompleted: parameterless listeners by subscription id.
    int SubscribeSpriteScaleCompleted(std::function<void()> listener);
    void UnsubscribeSpriteScaleCompleted(int id);

    void Start() override { Scale(); }
    void Update() override;
    void Scale();

private:
    std::map<int, std::function<void()>> ActionSpriteScaleCompleted;
    int nextId = 1;
    Vec2 lastScreen;
};
