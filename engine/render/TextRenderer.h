#pragma once
// A world-space rich-text label (understands <size=N>, <color=#rrggbb>, <b>). fontSize is the em
// height in world units at scale 1.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

enum class TextAlign { Left, Center, Right };

class TextRenderer : public Component {
public:
    std::string text;
    float fontSize = 0.3f;
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    bool bold = true;
    Color outlineColor = Color::Clear();  // alpha 0: no outline
    std::string sortingLayerName = "Items";
    int sortingOrder = 0;
};
