#include "engine/ui/Label.h"

#include "engine/render/DrawContext.h"
#include "engine/ui/UIRect.h"

void Label::AppendDraw(DrawContext& ctx, const UiFrame& f) const {
    if (text.empty()) return;
    const float unit = f.map.scale.y;
    ctx.DrawText(
        text, f.Screen(),
        {fontSize * unit, unit, color, alignment, verticalAlignment, bold, outlineColor, lineSpacing});
}
