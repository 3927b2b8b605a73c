/*
 * Walks the canvas's object tree and draws its images and labels. WalkUi builds the root frame
 * from the current screen size, and Walk derives each object's frame from its parent's on the way
 * down, so nothing about layout is stored between walks. AppendDraw is one such callback and draws
 * as it goes, in walk order.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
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

// A button that cannot be pressed fades with what it carries (caption, glyph), not only its own face.
float DisabledFade(const GameObject& o) {
    // Starts at the parent because Image::AppendDraw applies the fade of a button on its own
    // object. Nested disabled buttons multiply: two at 0.45 give about 0.2.
    float fade = 1;
    for (const Transform* t = o.transform.Parent(); t && !t->Owner().GetComponent<Canvas>(); t = t->Parent())
        if (auto* b = t->Owner().GetComponent<Button>(); b && b->enabled && !b->interactable)
            fade *= b->disabledAlpha;
    return fade;
}
}  // namespace

// The smaller ratio wins, so the whole reference fits: a 1080 x 2400 screen gives min(1, 1.25) = 1
// and a canvas Size of 1080 x 2400.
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
        auto* img = o.GetComponent<Image>();
        auto* l = o.GetComponent<Label>();
        if (!(img && img->enabled) && !(l && l->enabled)) return;
        const float fade = DisabledFade(o);
        // The image goes first so that a label on the same object lands over it.
        if (img && img->enabled) img->AppendDraw(ctx, f, canvasScale, fade);
        if (l && l->enabled) l->AppendDraw(ctx, f, fade);
    });
}
