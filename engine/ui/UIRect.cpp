/*
 * Computes where UI elements land on screen. RootFrame covers the whole canvas, and ChildFrame
 * applies one UIRect and localScale on top of a parent's frame. ScreenRect repeats for a single
 * element the chain of frames that a canvas walk builds.
 */
#include "engine/ui/UIRect.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"

Rect UiFrame::Screen() const {
    const Vec2 a = map.Apply({local.x, local.y});
    const Vec2 b = map.Apply({local.x + local.w, local.y + local.h});
    // Flips y: on a screen 1920 high, an element from y 0 to 100 gets top 1820 and height 100.
    return {a.x, screenHeight - b.y, b.x - a.x, b.y - a.y};
}

UiFrame RootFrame(const Canvas& canvas) {
    const Vec2 size = canvas.Size();
    const float f = canvas.ScaleFactor();
    UiFrame frame;
    frame.local = {0, 0, size.x, size.y};
    frame.map.scale = {f, f};
    frame.screenHeight = Runtime::Current().ScreenSize().y;
    return frame;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    const UIRect* r = child.GetComponent<UIRect>();
    if (!r) return parent;
    const Rect& p = parent.local;
    const Vec2 aMin{p.x + r->anchorMin.x * p.w, p.y + r->anchorMin.y * p.h};
    const Vec2 aMax{p.x + r->anchorMax.x * p.w, p.y + r->anchorMax.y * p.h};
    // Stretched over a parent 1000 wide with sizeDelta.x -40, the width is 960; pivot 0.5 sits at
    // 500, so x is 20.
    const Vec2 size{aMax.x - aMin.x + r->sizeDelta.x, aMax.y - aMin.y + r->sizeDelta.y};
    const Vec2 pivotPos{Lerp(aMin.x, aMax.x, r->pivot.x) + r->anchoredPosition.x,
                        Lerp(aMin.y, aMax.y, r->pivot.y) + r->anchoredPosition.y};
    UiFrame f;
    f.screenHeight = parent.screenHeight;
    f.local = {pivotPos.x - r->pivot.x * size.x, pivotPos.y - r->pivot.y * size.y, size.x, size.y};
    const Vec3 sc = child.transform.localScale;
    // Scale about the pivot: screen = M(pivot + (q - pivot) * sc).
    f.map.scale = {parent.map.scale.x * sc.x, parent.map.scale.y * sc.y};
    const Vec2 pv = parent.map.Apply(pivotPos);
    // Chosen so the pivot stays where the parent's mapping puts it. With an identity parent, pivot
    // 100 and scale 2, the offset is -100: 100 stays at 100 and 110 goes to 120.
    f.map.offset = {pv.x - f.map.scale.x * pivotPos.x, pv.y - f.map.scale.y * pivotPos.y};
    return f;
}

Canvas* UIRect::GetCanvas() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (auto* c = t->Owner().GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect UIRect::ScreenRect() const {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (auto* c = t->Owner().GetComponent<Canvas>()) {
            canvas = c;
            break;
        }
        chain.push_back(&t->Owner());
    }
    if (!canvas) return {};
    UiFrame f = RootFrame(*canvas);
    // The chain was gathered from the element upwards, but frames build from the canvas down,
    // hence the reverse order.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = ChildFrame(f, **it);
    return f.Screen();
}
