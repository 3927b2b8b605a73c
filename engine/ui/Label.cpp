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

void Label::AppendDraw(DrawContext& ctx, const UiFrame& f) const {
    if (text.empty()) return;
    ctx.DrawText(text, f.Screen(), Style(f));
}

Rect Label::TextRect(TextLayout& layout, const UiFrame& f) const {
    return layout.Bounds(text, f.Screen(), Style(f));
}
