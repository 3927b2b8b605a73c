/*
 * Turns a label's fields into a TextStyle in screen pixels, shared by drawing and measuring so
 * that both lay the text out alike.
 */
#include "engine/ui/Label.h"

#include "engine/render/DrawContext.h"
#include "engine/ui/UIRect.h"

TextStyle Label::Style(const UiFrame& f) const {
    const float unit = f.map.scale.y;
    TextStyle style{fontSize * unit,   unit, color,        alignment,
                    verticalAlignment, bold, outlineColor, lineSpacing};
    style.fit = fit;
    style.minFit = minFit;
    return style;
}

void Label::AppendDraw(DrawContext& ctx, const UiFrame& f, float fade) const {
    if (text.empty()) return;
    TextStyle style = Style(f);
    // Fades the local copy, so the label's own colour is kept.
    style.color.a *= fade;
    ctx.DrawText(text, f.Screen(), style);
}

Rect Label::TextRect(TextLayout& layout, const UiFrame& f) const {
    return layout.Bounds(text, f.Screen(), Style(f));
}
