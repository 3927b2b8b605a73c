#pragma once
// Where a UI element sits inside its parent's rect, in canvas units: anchors (0..1 of the parent),
// a pivot (0..1 of itself), the pivot's offset from the anchor point, and the size beyond the anchors.
// The object's localScale scales the element and its children about the pivot.
#include "engine/Component.h"
#include "engine/Math.h"

class Canvas;

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void SetAnchor(Vec2 a) { anchorMin = anchorMax = a; }
    void Stretch(float inset = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {-2 * inset, -2 * inset};
        anchoredPosition = {};
    }
    // Place at anchor `a` with pivot `a`, offset and size: the common "stick to an edge" layout.
    void Place(Vec2 a, Vec2 offset, Vec2 size) {
        anchorMin = anchorMax = pivot = a;
        anchoredPosition = offset;
        sizeDelta = size;
    }

    Rect ScreenRect() const;  // render-output pixels, top-left origin
    Canvas* GetCanvas() const;
};

// Maps canvas-local units to screen pixels: screen = offset + scale * local (y still upwards).
struct UiMapping {
    Vec2 offset;
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

// One element's rect in its own local canvas units and the mapping to the screen.
struct UiFrame {
    Rect local;  // x, y bottom-left
    UiMapping map;
    float screenHeight = 0;
    Rect Screen() const;  // top-left origin
};

// Frame of a child given its parent's frame; objects without UIRect pass their parent's frame on.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
UiFrame RootFrame(const Canvas& canvas);
