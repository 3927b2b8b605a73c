#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace {
void Walk(GameObject& o, const UiFrame& parent, const std::function<void(GameObject&, const UiFrame&)>& fn) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    const UiFrame f = ChildFrame(parent, o);
    fn(o, f);
    for (Transform* c : o.transform.Children())
        if (!c->Owner().GetComponent<Canvas>()) Walk(c->Owner(), f, fn);
}
}  // namespace

float Canvas::FitScale(Vec2 screen, Vec2 reference) {
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
    return FitScale(Runtime::Current().ScreenSize(), referenceResolution);
}

Vec2 Canvas::Size() const {
    const Vec2 s = Runtime::Current().ScreenSize();
    const float f = ScaleFactor();
    return {s.x / f, s.y / f};
}

bool Canvas::IsRoot() const {
    const Transform* parent = transform().Parent();
    return !parent || !parent->Owner().GetComponent<Canvas>();
}

void Canvas::WalkUi(const std::function<void(GameObject&, const UiFrame&)>& fn) {
    if (!IsRoot()) return;
    const UiFrame root = RootFrame(*this);
    fn(gameObject(), root);
    for (Transform* child : transform().Children())
        if (!child->Owner().GetComponent<Canvas>()) Walk(child->Owner(), root, fn);
}

void Canvas::AppendDraw(DrawContext& ctx) {
    const Vec2 canvasScale = RootFrame(*this).map.scale;
    WalkUi([&](GameObject& o, const UiFrame& f) {
        if (auto* img = o.GetComponent<Image>(); img && img->enabled) img->AppendDraw(ctx, f, canvasScale);
        if (auto* l = o.GetComponent<Label>(); l && l->enabled) l->AppendDraw(ctx, f);
    });
}
