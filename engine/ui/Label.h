#pragma once
// A screen-space rich-text label laid out inside its UIRect (understands <size=N>, <color=#rrggbb>,
// <b>; "\n" breaks lines). fontSize is in canvas units. With `fit`, a text too large for the rect shrinks
// (down to minFit of its size), then breaks onto a second line, and stays inside (TextStyle::fit).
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
    bool fit = false;
    float minFit = 0.6f;

    // The style it is drawn in at `frame`.
    TextStyle Style(const UiFrame& frame) const;
    // Drawn by its canvas at `frame`, its alpha multiplied by `fade`.
    void AppendDraw(DrawContext& context, const UiFrame& frame, float fade = 1) const;
    // The drawn text's bounds in screen pixels (top-left origin); zero-sized when nothing is drawn.
    Rect TextRect(TextLayout& layout, const UiFrame& frame) const;
};
