#pragma once
// Draws a sprite at its object's transform, tinted by `color` (alpha included), on a named layer.
#include <string>

#include "engine/Component.h"
#include "engine/render/Sprite.h"

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
};
