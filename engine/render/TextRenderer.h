#pragma once
// A world-space rich-text label (understands <size=N>, <color=#rrggbb>, <b>). fontSize is the em
// height in world units at scale 1.
#include <string>

#include "engine/Math.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

class TextRenderer : public RenderComponent {
public:
    TextRenderer() : RenderComponent("Items", 0) {}

    std::string text;
    float fontSize = 0.3f;
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    bool bold = true;
    Color outlineColor = Color::Clear();  // alpha 0: no outline
    // An optional backdrop drawn behind the text at the label's position; it fades with the text's alpha.
    Sprite background;
    Color backgroundColor = Color::White();

    void AppendDraw(DrawContext& context) override;
};
