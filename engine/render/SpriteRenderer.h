#pragma once
// Draws a sprite at its object's transform, tinted by `color` (alpha included), on a named layer.
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

class SpriteRenderer : public RenderComponent {
public:
    SpriteRenderer() : RenderComponent("Default", 0) {}

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;

    void AppendDraw(DrawContext& context) override;
};
