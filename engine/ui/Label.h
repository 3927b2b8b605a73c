#pragma once
// A screen-space rich-text label laid out inside its UIRect (understands <size=N>, <color=#rrggbb>,
// <b>; "\n" breaks lines). fontSize is in canvas units.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/TextLayout.h"

class DrawContext;
struct UiFrame;

class Label : public Component {
public:
    std::string text;
    float fontSize = 48;
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool bold = true;
    Color outlineColor = Color::Clear();
    float lineSpacing = 1.1f;

    // Drawn by its canvas at `frame`.
    void AppendDraw(DrawContext& context, const UiFrame& frame) const;
};
